#pragma once
// The main window: eleven coefficient fields, the calculate button and the
// sorted result list, built from the stored layout tform1.ui. The window
// only wires the controls to the calculation command; Button1Click is its
// one piece of logic.

#include <QList>
#include <QStringView>
#include <QWidget>

#include <exception>
#include <memory>
#include <string>

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's 27 components in creation order: Panel1, then what it holds.
    QList<QWidget*> components() const;

    // The first component, in creation order, whose name has the length of
    // `name` and equals it with the ASCII letters a to z folded to upper
    // case; nullptr if there is none.
    QWidget* FindComponent(QStringView name) const;

    // The decimal separator that the next run reads the fields with.
    static std::string decimalSeparator();

public Q_SLOTS:
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void calculate();
    void showErrorBox(const std::exception& failure);

    std::unique_ptr<Ui::TForm1> ui;
};
