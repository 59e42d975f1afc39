#include "app/application.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>

// The resource file lives in a static library: its initialiser has to be
// named once, or the linker may drop it.
static void initResources()
{
    Q_INIT_RESOURCE(korventa);
}

namespace korventa::app {

namespace {

constexpr char LayoutFamily[] = "Verdana";
constexpr char FallbackFamily[] = "DejaVu Sans Condensed";

// A top-level QWidget is announced as a plain client area ("filler" on the
// accessibility bus) and the main window's white panel as a frame inside the
// frame; the program's windows are frames with their title, the panel a
// plain panel and the plot's drawing a canvas.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if ((className == QLatin1String("TForm1") ||
         className == QLatin1String("korventa::app::RootPlotWindow")) &&
        widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QFrame") && widget->objectName() == QLatin1String("Panel1"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("korventa::app::RootPlotCanvas"))
        return new QAccessibleWidget(widget, QAccessible::Canvas);
    return nullptr;
}

// Qt's own texts in German, where Debian's translations are installed; the
// program works without them, in English there.
void loadQtTranslation(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString applicationId()
{
    return QStringLiteral(KORVENTA_APP_ID);
}

QString layoutFontFamily()
{
    return QFontDatabase::hasFamily(LayoutFamily) ? QString::fromLatin1(LayoutFamily)
                                                  : QString::fromLatin1(FallbackFamily);
}

void setUpApplication(QApplication& application)
{
    initResources();
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(ApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(KORVENTA_VERSION));
    QGuiApplication::setDesktopFileName(applicationId());
    application.setWindowIcon(QIcon(QStringLiteral(":/MAINICON.svg")));

    // The stored layout names Verdana; where it is missing, a substitute
    // keeps every text inside its label.
    const QString family = layoutFontFamily();
    if (family != QLatin1String(LayoutFamily))
        QFont::insertSubstitution(QString::fromLatin1(LayoutFamily), family);

    loadQtTranslation(application);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

namespace {

// Runs `box` modally; afterwards the window and the control that were
// active before get the focus back.
void execAndReturnFocus(QMessageBox& box)
{
    const QPointer<QWidget> wasActive = QApplication::activeWindow();
    const QPointer<QWidget> hadFocus = QApplication::focusWidget();
    box.exec();
    if (wasActive)
        wasActive->activateWindow();
    if (hadFocus)
        hadFocus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

void showErrorBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Ctrl+C copies the message wherever the focus is in the box (on OK, as
    // it opens), as the box's text is what a user wants to pass on.
    auto* copy = new QAction(&box);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(copy, &QAction::triggered, &box,
                     [&box] { QApplication::clipboard()->setText(box.text()); });
    box.addAction(copy);
    execAndReturnFocus(box);
}

void showTextBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.setIconPixmap(QApplication::windowIcon().pixmap(48, 48));
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    execAndReturnFocus(box);
}

} // namespace korventa::app
