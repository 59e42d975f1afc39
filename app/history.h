#pragma once
// The equations calculated since the window opened, newest first, as
// expressions. Kept in memory only, unless the user turns saving on; then
// the list lives in the user's configuration folder (QSettings, INI format)
// and comes back at the next start. A stored list that is damaged or was
// written by something else is ignored, and never costs the list in use.

#include <QStringList>

namespace korventa::app {

class EquationHistory {
public:
    static constexpr qsizetype Kept = 50;

    // Reads the stored list if saving was turned on; nothing otherwise.
    void load();

    // `expression` becomes the newest entry; an equal older one goes.
    void add(const QString& expression);
    const QStringList& entries() const { return m_entries; }

    bool isSaved() const { return m_saved; }
    // On: the list is written now and after every calculation. Off: the
    // stored list is removed.
    void setSaved(bool saved);

private:
    void store() const;

    QStringList m_entries;
    bool m_saved = false;
};

} // namespace korventa::app
