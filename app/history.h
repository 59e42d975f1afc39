#pragma once
// The equations calculated since the window opened, newest first, as
// expressions. Kept in memory only, unless the user turns saving on; then
// the list lives in the user's configuration folder (QSettings, INI format)
// and comes back at the next start. A stored list that is damaged or was
// written by something else is ignored, and never costs the list in use.

#include <QStringList>
#include <QTimer>

#include <chrono>

namespace korventa::app {

class EquationHistory {
public:
    static constexpr qsizetype Kept = 50;
    // How long a changed list waits before it is written. Writing the
    // settings file takes some 20 ms (QSettings writes it whole and syncs
    // it to disk): far more than a calculation. Written later, it stays out
    // of the time from Enter to the filled list, and one write serves every
    // calculation of that second.
    static constexpr std::chrono::milliseconds StoreDelay{1000};

    EquationHistory();
    // Writes a change that is still waiting.
    ~EquationHistory();
    EquationHistory(const EquationHistory&) = delete;
    EquationHistory& operator=(const EquationHistory&) = delete;

    // Reads the stored list if saving was turned on; nothing otherwise.
    void load();

    // `expression` becomes the newest entry; an equal older one goes. With
    // saving on, the list is written StoreDelay later (by the event loop),
    // or at flush(), whichever comes first.
    void add(const QString& expression);
    const QStringList& entries() const { return m_entries; }

    bool isSaved() const { return m_saved; }
    // On: the list is written now and after calculations. Off: the stored
    // list is removed, and a write still waiting is dropped.
    void setSaved(bool saved);

    // Writes the list now if a change is waiting: when the window closes.
    void flush();

private:
    void store() const;

    QStringList m_entries;
    bool m_saved = false;
    QTimer m_storeLater;
};

} // namespace korventa::app
