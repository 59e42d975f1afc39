#include "app/application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>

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
}

} // namespace korventa::app
