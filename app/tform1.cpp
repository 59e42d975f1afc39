#include "app/tform1.h"
#include "ui_tform1.h"

#include "app/application.h"
#include "app/controls.h"
#include "command/calculation.h"
#include "command/separator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace {

constexpr int LayoutFontPixels = 13;
constexpr int HeadingFontPixels = 12;

QFont withPixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

char16_t foldAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);

    // The layout file keeps font sizes in whole points only; the layout is
    // drawn for a 13-pixel face (12 for the two headings). Pixels here are
    // device-independent, so the fonts grow with the screen's scale factor
    // together with every position and size.
    setFont(withPixelSize(font(), LayoutFontPixels));
    ui->Label1->setFont(withPixelSize(ui->Label1->font(), HeadingFontPixels));
    ui->Label2->setFont(withPixelSize(ui->Label2->font(), HeadingFontPixels));

    setFixedSize(size());

    // A field reads every text whole, as the tool does: the line edit's own
    // limit of 32767 characters would cut a longer paste without a word.
    for (QLineEdit* field : {ui->E5, ui->E6, ui->E7, ui->E8, ui->E9, ui->E10, ui->E11, ui->E12,
                             ui->E13, ui->E14, ui->E15}) {
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setValidator(new korventa::app::UpperCaseValidator(field));
    }
    ui->Liste->setItemDelegate(new korventa::app::TabStopDelegate(ui->Liste));

    for (QWidget* component : components()) {
        if (component->focusPolicy() & Qt::TabFocus)
            component->installEventFilter(this);
    }
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // Centred on the screen when first shown, never above or left of it. The
    // client area is placed: the frame that the window manager adds is not
    // known before the window is mapped.
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), available);
        placed.moveTo(std::max(placed.left(), available.left()),
                      std::max(placed.top(), available.top()));
        setGeometry(placed);
    }

    ui->E5->setFocus(Qt::OtherFocusReason);
    ui->E5->selectAll();
}

TForm1::~TForm1() = default;

QList<QWidget*> TForm1::components() const
{
    QList<QWidget*> all{ui->Panel1};
    for (QObject* child : ui->Panel1->children()) {
        if (child->isWidgetType())
            all.append(static_cast<QWidget*>(child));
    }
    return all;
}

QWidget* TForm1::FindComponent(QStringView name) const
{
    const auto sameName = [name](const QString& candidate) {
        if (candidate.size() != name.size())
            return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (foldAsciiLetter(candidate.at(i).unicode()) != foldAsciiLetter(name.at(i).unicode()))
                return false;
        }
        return true;
    };
    for (QWidget* component : components()) {
        if (sameName(component->objectName()))
            return component;
    }
    return nullptr;
}

std::string TForm1::decimalSeparator()
{
    // Asked for at every run, never kept, and by the same rule as
    // korventa-solve (command/separator.h): the C library's locale, not Qt's
    // own locale data, so that a locale that was never generated on this
    // machine gives "." in both.
    return korventa::command::localeDecimalSeparator();
}

void TForm1::Button1Click()
{
    // A failure must not travel through Qt's event dispatch: it is shown here,
    // once the command has ended, and the window goes on as before.
    try {
        calculate();
    } catch (const std::exception& failure) {
        showErrorBox(failure);
    }
}

void TForm1::calculate()
{
    ui->Liste->clear();
    const auto fieldText = [this](int power) {
        const QString key = QStringLiteral("e%1").arg(15 - power);
        const auto* field = qobject_cast<const QLineEdit*>(FindComponent(key));
        return field->text().toStdString();
    };
    korventa::app::ListBoxSink sink(*ui->Liste);
    korventa::command::calculate(fieldText, decimalSeparator(), sink);
}

void TForm1::showErrorBox(const std::exception& failure)
{
    const QPointer<QWidget> wasActive = QApplication::activeWindow();
    const QPointer<QWidget> hadFocus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(korventa::app::ApplicationTitle),
                    QString::fromStdString(korventa::command::isolatedErrorBoxText(failure)),
                    QMessageBox::Ok, this);
    // The message quotes the field's text: shown as typed, never as markup,
    // and set apart as a Unicode isolate so that direction controls in it
    // cannot reorder the rest of the message.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Back to where the user was, as before the failure.
    if (wasActive)
        wasActive->activateWindow();
    if (hadFocus)
        hadFocus->setFocus(Qt::ActiveWindowFocusReason);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Enter runs the command from every control, the focused button
    // included, but not with Shift, Ctrl or Alt held.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
                ui->Button1->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
