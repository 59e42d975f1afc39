#pragma once
// What the program sets up on its application object before the window is
// created: names, icon and the layout font. The tests and the start-up
// benchmark share it, so they see the window as the program shows it.

#include <QString>

#include <string_view>

class QApplication;
class QWidget;

namespace korventa::app {

// The title of the application: the window's caption and the error box's.
inline constexpr char ApplicationTitle[] = "Korventa";

// A UTF-8 text of the catalogue (words/) as Qt's string.
inline QString fromMessage(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The reverse-DNS id shared by the desktop file, the AppStream metainfo and
// the installed icon.
QString applicationId();

// Names, desktop file name, icon, the layout font family, Qt's own German
// texts (the fields' standard context menu, the file dialog) and the
// accessible roles of the program's windows.
void setUpApplication(QApplication& application);

// The error box: the stop icon, an OK button, the application title as
// caption and `text` shown as plain text, never as markup (it may quote what
// the user typed or pasted). Application modal; afterwards the window and
// the control that were active before get the focus back.
void showErrorBox(QWidget* parent, const QString& text);

// A box with a longer text (help, about the program): the program's icon,
// an OK button, `text` as plain text that can be selected and copied.
void showTextBox(QWidget* parent, const QString& title, const QString& text);

// The family the layout's "Verdana" resolves to: Verdana itself where it is
// installed, otherwise a narrower sans face whose texts fit the layout's
// label widths (DejaVu Sans is a little wider than Verdana and would clip
// "x^10 +" and "Nullstellen").
QString layoutFontFamily();

} // namespace korventa::app
