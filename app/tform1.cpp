#include "app/tform1.h"
#include "ui_tform1.h"

#include "app/application.h"
#include "app/controls.h"
#include "app/equationinput.h"
#include "app/theme.h"
#include "calculation/errorbox.h"
#include "command/equation.h"
#include "command/expression.h"
#include "words/messages.h"
#include "words/windowwords.h"
#include "command/polynomialtext.h"
#include "command/textreal.h"
#include "command/separator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int LayoutFontPixels = 13;
// The digits that "Mit 30 Stellen kopieren" gives.
constexpr int CopiedDigits = 30;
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
    setWords();
    followPalette();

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
    for (QLineEdit* field : fields()) {
        // Typing by hand ends the one step of undo of a paste; the field's
        // own undo takes over.
        connect(field, &QLineEdit::textEdited, this, [this] { m_fieldsBefore.reset(); });
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setValidator(new korventa::app::UpperCaseValidator(field));
        auto* longText = new korventa::app::LongTextField(*field);
        // A text set whole keeps no undo step in the field: Ctrl+Z brings the
        // field back as the one step of undo the fields share.
        connect(longText, &korventa::app::LongTextField::replacedWhole, this,
                [this, field](const QString& before) {
                    QStringList texts = fieldTexts();
                    texts[fields().indexOf(field)] = before;
                    m_fieldsBefore = texts;
                });
    }
    ui->Liste->setItemDelegate(new korventa::app::TabStopDelegate(ui->Liste));
    // Whether the lines are proven, on the list's last row, which ten roots
    // never reach; part of the list, not a control of the form.
    m_proofStatus = new QLabel(ui->Liste);
    m_proofStatus->setObjectName(QStringLiteral("ProofStatus"));
    {
        const int height = ui->Liste->fontMetrics().height() + 4;
        m_proofStatus->setGeometry(0, ui->Liste->height() - height, ui->Liste->width(), height);
        m_proofStatus->setContentsMargins(4, 0, 4, 0);
    }
    nameForScreenReaders();
    createMenus();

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

QList<QLineEdit*> TForm1::fields() const
{
    return {ui->E5,  ui->E6,  ui->E7,  ui->E8,  ui->E9, ui->E10,
            ui->E11, ui->E12, ui->E13, ui->E14, ui->E15};
}

void TForm1::setWords()
{
    using korventa::app::fromMessage;
    namespace windowwords = korventa::windowwords;
    ui->Label1->setText(fromMessage(windowwords::Heading));
    const QList<QLabel*> labels = powerLabels();
    for (qsizetype row = 0; row < labels.size(); ++row) {
        const auto power = static_cast<std::size_t>(korventa::solver::MaxDegree - row);
        labels[row]->setText(fromMessage(windowwords::PowerLabels[power]));
    }
    ui->Label2->setText(fromMessage(windowwords::RootsHeading));
    ui->Button1->setText(fromMessage(windowwords::Calculate));
}

void TForm1::followPalette()
{
    // The panel, the fields and the list in the system's colours, the
    // headings in navy where navy can be read there; asked again whenever
    // the desktop's theme changes.
    const QPalette panel = korventa::app::panelPalette(palette());
    ui->Panel1->setPalette(panel);
    QPalette heading = panel;
    const QColor headingColour = korventa::app::headingColour(panel);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        heading.setColor(group, QPalette::WindowText, headingColour);
    ui->Label1->setPalette(heading);
    ui->Label2->setPalette(heading);
}

void TForm1::changeEvent(QEvent* event)
{
    // The window's own palette is the system's (it sets none of its own), so
    // it changes with the desktop's theme.
    if (event->type() == QEvent::PaletteChange)
        followPalette();
    QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The list of the last calculations, if it waits to be stored, is
    // stored now: closing the window ends the program.
    m_history.flush();
    QWidget::closeEvent(event);
}

QList<QLabel*> TForm1::powerLabels() const
{
    return {ui->Label3, ui->Label4,  ui->Label5,  ui->Label6,  ui->Label7, ui->Label8,
            ui->Label9, ui->Label10, ui->Label11, ui->Label12, ui->Label13};
}

void TForm1::nameForScreenReaders()
{
    // Each label beside a field becomes its buddy, so the bus reports the
    // pair as "labelled by"; the names say the power in words.
    const QList<QLabel*> labels = powerLabels();
    const QList<QLineEdit*> column = fields();
    for (qsizetype row = 0; row < column.size(); ++row) {
        const auto power = static_cast<std::size_t>(korventa::solver::MaxDegree - row);
        column[row]->setAccessibleName(
            korventa::app::fromMessage(korventa::windowwords::FieldAccessibleNames[power]));
        labels[row]->setBuddy(column[row]);
    }
    ui->Liste->setAccessibleName(
        korventa::app::fromMessage(korventa::windowwords::ListAccessibleName));
    ui->Label2->setBuddy(ui->Liste);
}

void TForm1::createMenus()
{
    namespace words = korventa::words;
    m_copyLine =
        new QAction(korventa::app::fromMessage(korventa::windowwords::CopyLine), ui->Liste);
    m_copyLine->setShortcut(QKeySequence::Copy);
    m_copyLine->setShortcutContext(Qt::WidgetShortcut);
    connect(m_copyLine, &QAction::triggered, this, [this] {
        QApplication::clipboard()->setText(korventa::app::selectedOrAllLinesText(*ui->Liste));
    });
    ui->Liste->addAction(m_copyLine);

    m_copyAll = new QAction(korventa::app::fromMessage(korventa::windowwords::CopyAllLines), this);
    connect(m_copyAll, &QAction::triggered, this, [this] {
        QApplication::clipboard()->setText(korventa::app::allLinesText(*ui->Liste));
    });

    // The root of the selected line (or of every line) with 30 proven
    // digits; only where the last calculation proved them.
    m_copyWithDigits =
        new QAction(korventa::app::fromMessage(korventa::windowwords::CopyWithDigits), this);
    m_copyWithDigits->setEnabled(false);
    m_digitsLater = new QTimer(this);
    m_digitsLater->setSingleShot(true);
    connect(m_digitsLater, &QTimer::timeout, this, &TForm1::findDigits);
    connect(m_copyWithDigits, &QAction::triggered, this, [this] {
        QList<QListWidgetItem*> items = ui->Liste->selectedItems();
        if (items.isEmpty())
            for (int row = 0; row < ui->Liste->count(); ++row)
                items.append(ui->Liste->item(row));
        QStringList lines;
        for (const QListWidgetItem* item : items) {
            const auto index = item->data(korventa::app::ListBoxSink::RootIndexRole).toInt();
            lines.append(QString::fromStdString(
                korventa::calculation::digitsLine(m_roots.at(index).digits.value())));
        }
        QApplication::clipboard()->setText(lines.join(u'\n'));
    });

    m_showPlot = new QAction(korventa::app::fromMessage(korventa::windowwords::PlotTitle), this);
    m_showPlot->setShortcut(Qt::CTRL | Qt::Key_G);
    m_showPlot->setShortcutContext(Qt::WindowShortcut);
    connect(m_showPlot, &QAction::triggered, this, &TForm1::showPlot);
    addAction(m_showPlot);

    m_pastePolynomial =
        new QAction(korventa::app::fromMessage(korventa::windowwords::PastePolynomial), this);
    connect(m_pastePolynomial, &QAction::triggered, this, &TForm1::pastePolynomial);
    m_enterEquation =
        new QAction(korventa::app::fromMessage(korventa::windowwords::EnterEquation), this);
    m_enterEquation->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_enterEquation->setShortcutContext(Qt::WindowShortcut);
    connect(m_enterEquation, &QAction::triggered, this, &TForm1::enterEquation);
    addAction(m_enterEquation);

    m_history.load();
    m_saveHistory =
        new QAction(korventa::app::fromMessage(korventa::windowwords::SaveHistory), this);
    m_saveHistory->setCheckable(true);
    m_saveHistory->setChecked(m_history.isSaved());
    connect(m_saveHistory, &QAction::toggled, this,
            [this](bool saved) { m_history.setSaved(saved); });
    m_copyPolynomial =
        new QAction(korventa::app::fromMessage(korventa::windowwords::CopyPolynomial), this);
    connect(m_copyPolynomial, &QAction::triggered, this, &TForm1::copyPolynomial);
    m_copyAsExpression =
        new QAction(korventa::app::fromMessage(korventa::windowwords::CopyAsExpression), this);
    connect(m_copyAsExpression, &QAction::triggered, this, &TForm1::copyAsExpression);

    m_help = new QAction(korventa::app::fromMessage(korventa::windowwords::Help), this);
    m_help->setShortcut(QKeySequence::HelpContents);
    m_help->setShortcutContext(Qt::WindowShortcut);
    connect(m_help, &QAction::triggered, this, &TForm1::showHelp);
    addAction(m_help);
    m_about = new QAction(korventa::app::fromMessage(korventa::windowwords::About), this);
    connect(m_about, &QAction::triggered, this, &TForm1::showAbout);
    m_quit = new QAction(korventa::app::fromMessage(korventa::windowwords::Quit), this);
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setShortcutContext(Qt::WindowShortcut);
    connect(m_quit, &QAction::triggered, this, &QWidget::close);
    addAction(m_quit);

    QList<QWidget*> withMenu{ui->Liste};
    for (QLineEdit* field : fields())
        withMenu.append(field);
    for (QWidget* control : withMenu) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this, [this, control](QPoint at) {
            const std::unique_ptr<QMenu> menu(createContextMenu(control));
            menu->exec(control->mapToGlobal(at));
        });
    }
}

QMenu* TForm1::createContextMenu(QWidget* control)
{
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        // The field's own entries keep their meaning; the polynomial ones
        // work on all eleven fields.
        QMenu* menu = field->createStandardContextMenu();
        // The menu's "Einfügen" pastes as Ctrl+V does.
        if (QAction* paste = korventa::app::pasteEntry(*menu)) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            auto* longText = field->findChild<korventa::app::LongTextField*>();
            connect(paste, &QAction::triggered, longText, &korventa::app::LongTextField::paste);
        }
        menu->addSeparator();
        korventa::app::addMenuEntry(*menu, *m_pastePolynomial);
        korventa::app::addMenuEntry(*menu, *m_enterEquation);
        korventa::app::addMenuEntry(*menu, *m_copyPolynomial);
        korventa::app::addMenuEntry(*menu, *m_copyAsExpression);
        QMenu* recent =
            menu->addMenu(korventa::app::fromMessage(korventa::windowwords::RecentlyCalculated));
        const QStringList& entries = m_history.entries();
        for (qsizetype index = 0; index < entries.size(); ++index) {
            // Shown as plain text: "&" in an entry would mark a mnemonic.
            QString shown = entries[index];
            shown.replace(u'&', QStringLiteral("&&"));
            connect(recent->addAction(shown), &QAction::triggered, this,
                    [this, index] { recall(index); });
        }
        if (!entries.isEmpty())
            recent->addSeparator();
        korventa::app::addMenuEntry(*recent, *m_saveHistory);
        addProgramEntries(*menu);
        return menu;
    }
    auto* menu = new QMenu(control);
    korventa::app::addMenuEntry(*menu, *m_copyLine);
    korventa::app::addMenuEntry(*menu, *m_copyAll);
    korventa::app::addMenuEntry(*menu, *m_copyWithDigits);
    menu->addSeparator();
    korventa::app::addMenuEntry(*menu, *m_showPlot);
    addProgramEntries(*menu);
    return menu;
}

void TForm1::addProgramEntries(QMenu& menu) const
{
    menu.addSeparator();
    korventa::app::addMenuEntry(menu, *m_help);
    korventa::app::addMenuEntry(menu, *m_about);
    korventa::app::addMenuEntry(menu, *m_quit);
}

void TForm1::showHelp()
{
    korventa::app::showTextBox(this, korventa::app::fromMessage(korventa::windowwords::HelpTitle),
                               korventa::app::fromMessage(korventa::windowwords::HelpText));
}

void TForm1::showAbout()
{
    namespace words = korventa::words;
    const std::string text =
        words::filled(korventa::windowwords::AboutVersion, {KORVENTA_VERSION}) + "\n" +
        std::string(korventa::windowwords::AboutPurpose) + "\n\n" +
        std::string(words::CopyrightLine) + "\n" + std::string(words::LicenceLines);
    korventa::app::showTextBox(this, korventa::app::fromMessage(korventa::windowwords::About),
                               QString::fromStdString(text));
}

void TForm1::showProofStatus()
{
    const auto unproven = std::count_if(m_roots.cbegin(), m_roots.cend(),
                                        [](const auto& root) { return !root.certificate; });
    QString text;
    if (unproven > 0)
        text = QString::fromStdString(
            korventa::words::filled(korventa::windowwords::LinesNotProven,
                                    {std::to_string(unproven), std::to_string(m_roots.size())}));
    else if (!m_roots.isEmpty())
        text = korventa::app::fromMessage(korventa::windowwords::AllLinesProven);
    // Bold when a line lacks its proof, so that it shows at a glance; a
    // screen reader hears the new text as the label's name changes.
    QFont font = m_proofStatus->font();
    font.setBold(unproven > 0);
    m_proofStatus->setFont(font);
    m_proofStatus->setText(text);
}

korventa::app::RootPlotWindow* TForm1::plotWindow()
{
    if (!m_plot) {
        m_plot = new korventa::app::RootPlotWindow(this);
        m_plot->setRoots(m_roots);
        placePlot(*m_plot);
    }
    return m_plot;
}

void TForm1::placePlot(QWidget& plot) const
{
    // Beside the main window where the screen has room, else moved in until
    // the whole window, with room for the frame that the window manager
    // adds, is on the main window's screen.
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    constexpr int FrameRoom = 40;
    const QRect available = screen->availableGeometry();
    const QRect main = frameGeometry();
    QRect placed(QPoint(main.right() + 1 + FrameRoom / 4, main.top()), plot.size());
    const int right = available.right() - FrameRoom / 4;
    const int bottom = available.bottom() - FrameRoom;
    if (placed.right() > right)
        placed.moveRight(right);
    if (placed.bottom() > bottom)
        placed.moveBottom(bottom);
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    plot.move(placed.topLeft());
}

void TForm1::showPlot()
{
    korventa::app::RootPlotWindow* plot = plotWindow();
    plot->show();
    plot->raise();
    plot->activateWindow();
}

void TForm1::pastePolynomial()
{
    try {
        setFieldsUndoably(korventa::command::textsFromPaste(
            QApplication::clipboard()->text().toStdString(), decimalSeparator()));
    } catch (const std::exception& failure) {
        showErrorBox(failure);
    }
}

void TForm1::recall(qsizetype index)
{
    if (index < 0 || index >= m_history.entries().size())
        return;
    try {
        setFieldsUndoably(korventa::command::textsFromPaste(
            m_history.entries()[index].toStdString(), decimalSeparator()));
        m_recalled = index;
    } catch (const std::exception& failure) {
        showErrorBox(failure);
    }
}

void TForm1::enterEquation()
{
    korventa::app::EquationInput input(this);
    if (input.exec() != QDialog::Accepted)
        return;
    setFieldsUndoably(input.coefficientTexts());
    Button1Click();
}

QStringList TForm1::fieldTexts() const
{
    QStringList texts;
    for (const QLineEdit* field : fields())
        texts.append(field->text());
    return texts;
}

void TForm1::setFieldTexts(const QStringList& texts)
{
    const QList<QLineEdit*> column = fields();
    for (qsizetype row = 0; row < column.size() && row < texts.size(); ++row) {
        // A long text is never laid out, not even once.
        korventa::app::LongTextField::follow(*column[row], texts[row]);
        column[row]->setText(texts[row]);
    }
}

korventa::command::CoefficientTexts TForm1::coefficientTexts() const
{
    korventa::command::CoefficientTexts texts;
    for (int power = 0; power < korventa::command::CoefficientCount; ++power) {
        const QString key = QStringLiteral("e%1").arg(15 - power);
        const auto* field = qobject_cast<const QLineEdit*>(FindComponent(key));
        texts[static_cast<std::size_t>(power)] = field->text().toStdString();
    }
    return texts;
}

void TForm1::setFieldsUndoably(const korventa::command::CoefficientTexts& texts)
{
    QStringList filled;
    for (auto text = texts.rbegin(); text != texts.rend(); ++text)
        filled.append(QString::fromStdString(*text));
    const QStringList before = fieldTexts();
    setFieldTexts(filled);
    m_fieldsBefore = before;
}

void TForm1::copyPolynomial()
{
    copyFieldsAs(korventa::command::polynomialText);
}

void TForm1::copyAsExpression()
{
    copyFieldsAs(korventa::command::expressionText);
}

void TForm1::copyFieldsAs(FieldsWriter write)
{
    try {
        QApplication::clipboard()->setText(
            QString::fromStdString(write(coefficientTexts(), decimalSeparator())));
    } catch (const std::exception& failure) {
        showErrorBox(failure);
    }
}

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
        return;
    }
    m_recalled = -1;
    try {
        // The texts the calculation read, not read from the fields again.
        m_history.add(QString::fromStdString(
            korventa::command::expressionText(m_calculated, m_calculatedSeparator)));
    } catch (const std::exception&) {
        // Fields that the calculation read but no expression can hold (texts
        // of more digits than an expression keeps) are not remembered.
    }
}

void TForm1::calculate()
{
    m_digitsLater->stop();
    ui->Liste->clear();
    m_roots.clear();
    m_copyWithDigits->setEnabled(false);
    // The plot follows also a run that fails: it shows the roots listed.
    const auto updatePlot = qScopeGuard([this] {
        if (m_plot)
            m_plot->setRoots(m_roots);
        showProofStatus();
    });
    m_calculated = coefficientTexts();
    m_calculatedSeparator = decimalSeparator();
    korventa::app::ListBoxSink sink(*ui->Liste, m_roots);
    korventa::calculation::CheckedCalculation calculation;
    calculation.setExactForms(true);
    calculation.run(korventa::command::viewsOf(m_calculated), m_calculatedSeparator,
                    korventa::calculation::Checking::On, sink);
    // Proving 30 digits of every root takes longer than the rest of the
    // calculation; only a copy needs them, so they come once the list is
    // shown.
    const korventa::calculation::Verification& verification = sink.verification();
    if ((verification.verified || verification.mended) && !m_roots.isEmpty())
        m_digitsLater->start();
}

void TForm1::findDigits()
{
    // The same run again, with the digits: its roots come in the same order.
    struct Roots : korventa::calculation::CheckedSink {
        void addRoot(const korventa::calculation::Root& root) override { roots.append(root); }
        void verificationEnded(const korventa::calculation::Verification& ended) override
        {
            verification = ended;
        }
        QList<korventa::calculation::Root> roots;
        korventa::calculation::Verification verification;
    } sink;
    try {
        korventa::calculation::CheckedCalculation calculation;
        calculation.setExactForms(true);
        calculation.setDigits(CopiedDigits);
        calculation.run(korventa::command::viewsOf(m_calculated), m_calculatedSeparator,
                        korventa::calculation::Checking::On, sink);
    } catch (const std::exception&) {
        return;
    }
    if (!sink.verification.digitsProven || sink.roots.size() != m_roots.size())
        return;
    for (qsizetype i = 0; i < m_roots.size(); ++i) {
        if (sink.roots[i].text != m_roots[i].text)
            return;
    }
    for (qsizetype i = 0; i < m_roots.size(); ++i)
        m_roots[i].digits = std::move(sink.roots[i].digits);
    m_copyWithDigits->setEnabled(true);
}

void TForm1::showErrorBox(const std::exception& failure)
{
    // The message quotes the field's text: shown as typed, never as markup,
    // and set apart as a Unicode isolate so that direction controls in it
    // cannot reorder the rest of the message.
    korventa::app::showErrorBox(
        this, QString::fromStdString(korventa::calculation::windowErrorBoxText(failure)));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Enter runs the command from every control, the focused button
    // included, but not with Shift, Ctrl or Alt held.
    // Ctrl+E moves to the line's end in an X11 line edit, which claims the
    // key before the window's shortcut sees it; here it opens the equation's
    // input from every field.
    if (event->type() == QEvent::ShortcutOverride &&
        QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) ==
            m_enterEquation->shortcut())
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            key->modifiers() == Qt::AltModifier && qobject_cast<QLineEdit*>(watched)) {
            recall(m_recalled + (key->key() == Qt::Key_Up ? 1 : -1));
            return true;
        }
        if (m_fieldsBefore && key->matches(QKeySequence::Undo) &&
            qobject_cast<QLineEdit*>(watched)) {
            const QStringList before = *m_fieldsBefore;
            m_fieldsBefore.reset();
            setFieldTexts(before);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
                ui->Button1->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
