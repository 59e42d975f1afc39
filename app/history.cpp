#include "app/history.h"

#include "command/expression.h"

#include <QFile>
#include <QSettings>

namespace korventa::app {

namespace {

constexpr char SavedKey[] = "history/save";
constexpr char EntriesKey[] = "history/equations";

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("korventa"),
                     QStringLiteral("korventa"));
}

} // namespace

EquationHistory::EquationHistory()
{
    m_storeLater.setSingleShot(true);
    m_storeLater.setInterval(StoreDelay);
    m_storeLater.callOnTimeout([this] { store(); });
}

EquationHistory::~EquationHistory()
{
    flush();
}

void EquationHistory::load()
{
    QSettings stored = settings();
    if (stored.status() != QSettings::NoError)
        return;
    const QVariant saved = stored.value(QLatin1String(SavedKey));
    if (saved.toString() != QLatin1String("true"))
        return;
    const QVariant entries = stored.value(QLatin1String(EntriesKey));
    if (entries.typeId() != QMetaType::QStringList && entries.typeId() != QMetaType::QString)
        return;
    // Only texts that an expression can be: another program's values, or
    // texts beyond the reader's length, are left out.
    QStringList kept;
    for (const QString& entry : entries.toStringList()) {
        if (!entry.isEmpty() &&
            static_cast<std::size_t>(entry.size()) <= command::ExpressionLimits::MaxCharacters &&
            !kept.contains(entry) && kept.size() < Kept)
            kept.append(entry);
    }
    m_saved = true;
    // Entries of the list in use stay in front of the stored ones.
    for (const QString& entry : kept) {
        if (m_entries.size() < Kept && !m_entries.contains(entry))
            m_entries.append(entry);
    }
}

void EquationHistory::add(const QString& expression)
{
    m_entries.removeAll(expression);
    m_entries.prepend(expression);
    if (m_entries.size() > Kept)
        m_entries.resize(Kept);
    // Calculations within the delay share one write: the timer is not
    // restarted, so a steady stream of them is still written every second.
    if (m_saved && !m_storeLater.isActive())
        m_storeLater.start();
}

void EquationHistory::setSaved(bool saved)
{
    m_saved = saved;
    m_storeLater.stop();
    if (saved) {
        store();
        return;
    }
    QSettings stored = settings();
    stored.remove(QStringLiteral("history"));
}

void EquationHistory::flush()
{
    if (!m_storeLater.isActive())
        return;
    m_storeLater.stop();
    store();
}

void EquationHistory::store() const
{
    // A file that cannot be read as settings would not be written either:
    // it is the program's own, so a damaged one is replaced.
    if (QSettings probe = settings(); probe.status() == QSettings::FormatError)
        QFile::remove(probe.fileName());
    QSettings stored = settings();
    stored.setValue(QLatin1String(SavedKey), true);
    stored.setValue(QLatin1String(EntriesKey), m_entries);
}

} // namespace korventa::app
