// The equations calculated before: in the fields' menu and under Alt+Up and
// Alt+Down while the window is open, on disk only once saving is on, and a
// damaged settings file that costs nothing.

#include "gui/guitest.h"

#include "app/history.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

using korventa::testing::WindowTest;

namespace {

// Coefficients from x^10 down to the constant, for E5 to E15: the last four, 1, -1, -1, -3, stand
// for x^3 - x^2 - x - 3. These are also the texts a new window starts with.
const QStringList DefaultFields{"0", "0", "0", "0", "0", "0", "0", "1", "-1", "-1", "-3"};
const QStringList SquareTwo{"0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "-2"};

} // namespace

// The window is new for every test function, but the settings directory is shared by all of them.
// The check for an empty directory in keptWhileOpenNewestFirst() therefore has to run before the
// functions that write there, and those turn saving off at their end.
class HistoryTest : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keptWhileOpenNewestFirst();
    void keptAcrossRestartOnceSaved();
    void damagedSettingsFileIgnored_data();
    void damagedSettingsFileIgnored();

private:
    // QSettings puts a user's INI file at organisation/application.ini below the path set in
    // initTestCase().
    QString settingsFile() const { return m_settings.filePath("korventa/korventa.ini"); }
    QStringList storedFiles() const
    {
        QStringList files;
        // Hidden files and subdirectories are searched too, so a stray file beside the settings
        // file would show up in the comparison.
        QDirIterator it(m_settings.path(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        return files;
    }
    QStringList storedEntries() const
    {
        return QSettings(settingsFile(), QSettings::IniFormat)
            .value(QStringLiteral("history/equations"))
            .toStringList();
    }
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (int i = 5; i <= 15; ++i)
            texts.append(field(qPrintable(QStringLiteral("E%1").arg(i)))->text());
        return texts;
    }
    QStringList recentEntries() const
    {
        // The menu is built anew for each call and owned here. Its separators become "--", so the
        // order of entries and separator can be compared as one list; without the submenu the
        // result is empty.
        const std::unique_ptr<QMenu> menu(form->createContextMenu(field("E9")));
        for (const QAction* entry : menu->actions()) {
            if (entry->menu() && entry->text() == QStringLiteral("Zuletzt berechnet")) {
                QStringList texts;
                for (const QAction* recent : entry->menu()->actions())
                    texts.append(recent->isSeparator() ? QStringLiteral("--") : recent->text());
                return texts;
            }
        }
        return {};
    }
    void restart()
    {
        // The old window goes first, so that whatever it writes on closing is there before the new
        // one reads the settings.
        form.reset();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    QTemporaryDir m_settings;
};

void HistoryTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // Has to come before a window creates its QSettings, since the path has no effect on existing
    // objects. Qt Test runs initTestCase() ahead of the first init().
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
}

void HistoryTest::keptWhileOpenNewestFirst()
{
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    setFields(SquareTwo);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    // The same equation calculated twice in a row is listed once: three calculations, two entries.
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(recentEntries(),
             (QStringList{"x^2 - 2", "x^3 - x^2 - x - 3", "--", "Verlauf speichern"}));

    // Alt+Up goes back, Alt+Down forward; the fields take the entry.
    field("E9")->setFocus();
    // The first step back gives the newest entry, which is the equation already in the fields;
    // only the second reaches the one before.
    QTest::keyClick(form->windowHandle(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(fieldTexts(), SquareTwo);
    QTest::keyClick(form->windowHandle(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(fieldTexts(), DefaultFields);
    // At the oldest entry a further step back changes nothing.
    QTest::keyClick(form->windowHandle(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(fieldTexts(), DefaultFields);
    QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(fieldTexts(), SquareTwo);

    // Fifty kept, the oldest dropped.
    for (int i = 1; i <= 60; ++i) {
        // Gives x - 1 up to x - 60. With the two equations from above 62 were calculated, so 12
        // are dropped: those two and x - 1 to x - 10, which leaves x - 11 as the oldest.
        setFields({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", QString::number(-i)});
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    }
    QCOMPARE(form->history().entries().size(), 50);
    QCOMPARE(form->history().entries().constFirst(), QStringLiteral("x - 60"));
    QCOMPARE(form->history().entries().constLast(), QStringLiteral("x - 11"));

    // Nothing of it on disk.
    QCOMPARE(storedFiles(), QStringList());
}

void HistoryTest::keptAcrossRestartOnceSaved()
{
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    // Turning saving on stores at once what was calculated before it.
    form->saveHistoryAction()->setChecked(true);
    QCOMPARE(storedFiles(), QStringList{settingsFile()});
    QCOMPARE(storedEntries(), QStringList{"x^3 - x^2 - x - 3"});

    // A calculation is written after the list is shown, not within it.
    setFields(SquareTwo);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    // Compared without returning to the event loop, so the old list must still be stored;
    // QTRY_COMPARE then runs the loop until the new one is.
    QCOMPARE(storedEntries(), QStringList{"x^3 - x^2 - x - 3"});
    QTRY_COMPARE(storedEntries(), (QStringList{"x^2 - 2", "x^3 - x^2 - x - 3"}));

    // Closed at once after a calculation, the window still writes it.
    setFields({"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "-1"});
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    // No event loop runs between the calculation and this call, so a write still pending has to be
    // done while closing.
    form->close();
    QCOMPARE(storedEntries(), (QStringList{"x - 1", "x^2 - 2", "x^3 - x^2 - x - 3"}));

    restart();
    QCOMPARE(form->history().entries(), (QStringList{"x - 1", "x^2 - 2", "x^3 - x^2 - x - 3"}));
    QVERIFY(form->saveHistoryAction()->isChecked());
    // The window starts with its own texts, not the last equation.
    QCOMPARE(fieldTexts(), DefaultFields);

    // Turned off, the stored list goes; the list in use stays.
    form->saveHistoryAction()->setChecked(false);
    QSettings stored(settingsFile(), QSettings::IniFormat);
    // No group at all may remain, so the setting that turned saving on is gone as well, and the
    // next window starts with saving off.
    QVERIFY(stored.childGroups().isEmpty());
    QCOMPARE(form->history().entries().size(), 3);
    restart();
    QVERIFY(form->history().entries().isEmpty());
    QVERIFY(!form->saveHistoryAction()->isChecked());
}

void HistoryTest::damagedSettingsFileIgnored_data()
{
    QTest::addColumn<QByteArray>("content");
    // The length is given because the content begins with a NUL byte, at which the constructor
    // without a length would stop.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[[[\x01history=\n\x80", 16);
    QTest::newRow("a number where the list belongs")
        << QByteArray("[history]\nsave=true\nequations=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
    QTest::newRow("another program's file")
        << QByteArray("[General]\ngeometry=@ByteArray(abc)\n[history]\nsave=maybe\n");
}

void HistoryTest::damagedSettingsFileIgnored()
{
    QFETCH(QByteArray, content);
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    {
        // The inner block closes the file, and so flushes it, before restart() creates the window
        // that reads it.
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(content) == content.size());
    }
    restart();
    QVERIFY(form->history().entries().isEmpty());
    QCOMPARE(fieldTexts(), DefaultFields);
    // After a damaged file the history must still take new entries, starting from an empty list.
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QCOMPARE(form->history().entries(), QStringList{"x^3 - x^2 - x - 3"});
    // Saving from here on writes the list in use.
    form->saveHistoryAction()->setChecked(true);
    QCOMPARE(form->history().entries(), QStringList{"x^3 - x^2 - x - 3"});
    restart();
    QCOMPARE(form->history().entries(), QStringList{"x^3 - x^2 - x - 3"});
    // Leaves no stored history for the window that init() opens for the next data row.
    form->saveHistoryAction()->setChecked(false);
}

KORVENTA_GUI_TEST_MAIN(HistoryTest)
#include "history_test.moc"
