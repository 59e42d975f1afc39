#pragma once
// What the program sets up on its application object before the window is
// created: names, icon and the layout font. The tests and the start-up
// benchmark share it, so they see the window as the program shows it.

#include <QString>

class QApplication;

namespace korventa::app {

// The title of the application: the window's caption and the error box's.
inline constexpr char ApplicationTitle[] = "Korventa";

// The reverse-DNS id shared by the desktop file, the AppStream metainfo and
// the installed icon.
QString applicationId();

// Names, desktop file name, icon and the layout font family.
void setUpApplication(QApplication& application);

// The family the layout's "Verdana" resolves to: Verdana itself where it is
// installed, otherwise a narrower sans face whose texts fit the layout's
// label widths (DejaVu Sans is a little wider than Verdana and would clip
// "x^10 +" and "Nullstellen").
QString layoutFontFamily();

} // namespace korventa::app
