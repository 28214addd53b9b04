/*
 * Builds the main menu window and wires it to the App's MainMenu. Buttons run menu actions through
 * act, and line edits are bound to menu fields through bindText. refresh brings the caption,
 * label, list entries, bound fields and visibility flags back from the menu after each change. The
 * roster and year-comparison windows are made on first request and kept as children for reuse, and
 * an open comparison follows whichever client is called up. Closing the window is turned into the
 * menu's quit.
 */
#include "ui/main_menu_window.h"

#include "shell/client_access.h"

#include "core/taxpayer_record.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "ui/button_keys.h"
#include "ui/list_entries.h"
#include "ui/qt_text.h"
#include "ui/qt_user_interface.h"
#include "ui/roster_window.h"
#include "ui/vertical_button.h"
#include "ui/year_comparison_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kakutei {

namespace mm = main_menu;
namespace ta = tax_accountant;

// Every widget is built before the loop that gives keys, so findChildren reaches every button;
// refresh comes last, once label1_, list1_, runAllButtons_ and lookingOnly_ all exist.
MainMenuWindow::MainMenuWindow(App& app, WindowRegistry& registry)
    : ScreenWindow(ScreenId::mainMenu, registry), app_(app), registry_(registry) {
    auto* heading = new QHBoxLayout;
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    QFont big = label1_->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    label1_->setFont(big);
    auto* formLabel = new QLabel(qt(mm::kFormLabel), this);
    formLabel->setFont(big);
    heading->addWidget(label1_);
    heading->addSpacing(24);
    heading->addWidget(formLabel);
    heading->addStretch();

    auto* initial = new VerticalButton(qt(mm::kInitialScreen), this);
    // The button stretches vertically to the full height of the body row.
    connect(initial, &QPushButton::clicked, this, [this] { act([this] { menu().initialScreen(); }); });
    initial->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setMinimumWidth(300);
    QFont listFont = list1_->font();
    listFont.setPointSizeF(listFont.pointSizeF() * 1.15);
    list1_->setFont(listFont);
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The item's row index is passed to the menu, so the list must be filled in the order the
        // menu's entries are kept.
        const auto row = static_cast<std::size_t>(list1_->row(item));
        act([this, row] { menu().clickList(row); });
    });

    auto* right = new QVBoxLayout;
    right->addWidget(buildTaxAccountantPanel());
    right->addWidget(buildRunAllPanel());
    right->addWidget(buildInternetFrame());
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(initial);
    body->addWidget(list1_, 1);
    body->addLayout(right);

    auto* bottom = new QHBoxLayout;
    // Each button carries its own action; the model decides what happens, and the window only
    // redraws.
    bottom->addWidget(makeButton(mm::kCloseScreens, [this] { menu().closeScreens(); }));
    auto* rosterButton = new QPushButton(qt(roster::kCaption), this);
    rosterButton->setObjectName("RosterButton");
    connect(rosterButton, &QPushButton::clicked, this, [this] { showRoster(); });
    bottom->addWidget(rosterButton);
    auto* comparisonButton = new QPushButton(qt(year_comparison::kCaption), this);
    comparisonButton->setObjectName("YearComparisonButton");
    connect(comparisonButton, &QPushButton::clicked, this, [this] { showYearComparison(); });
    bottom->addWidget(comparisonButton);
    bottom->addStretch(1); // the room between goes here, not into the buttons that show a key
    bottom->addWidget(makeButton(ta::kLoadButton, [this] { menu().taxAccountant.load(); }));

    banner_ = new QLabel(this);
    banner_->setObjectName("Banner");
    banner_->setStyleSheet("background: #fff3c4; color: #5a4300; padding: 4px; border: 1px solid #e0c060;");
    banner_->hide();

    // The layout goes on page(), not on the window itself.
    auto* layout = new QVBoxLayout(page());
    layout->addWidget(banner_);
    layout->addLayout(heading);
    layout->addWidget(buildTopRow());
    layout->addWidget(buildMenuRow());
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    // This reaches buttons nested in the panels too; a caption that is not in the main-menu table
    // leaves its button without a key, and buttons made after this point get none.
    for (QPushButton* button : findChildren<QPushButton*>())
        giveMainMenuKey(*button, utf8(button->text()));
    resize(980, 620);
    refresh();
}

MainMenu& MainMenuWindow::menu() {
    return app_.mainMenu();
}

QWidget* MainMenuWindow::buildTopRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* code = new QLineEdit(row);
    code->setObjectName("Text3");
    code->setProperty(kFirstInput, true); // the menu is where a taxpayer is called up by code
    code->setMaximumWidth(80);
    code->setAlignment(Qt::AlignRight);
    // The code box has no Enter handling of its own: Enter there calls the taxpayer up, the quick way.
    bindText(
        code, [this]() -> Field& { return menu().text3; }, false);
    // Enter in the code box runs the same action as the call-up button next to it.
    connect(code, &QLineEdit::returnPressed, this, [this] { act([this] { menu().callUp(); }); });
    auto* name = new QLineEdit(row);
    name->setObjectName("Text2");
    name->setReadOnly(true);
    // The name is only shown: it cannot be edited, and Tab passes it by.
    name->setFocusPolicy(Qt::NoFocus);
    bindText(
        name, [this]() -> Field& { return menu().text2; }, false);
    layout->addWidget(new QLabel("個人コード", row));
    layout->addWidget(code);
    layout->addWidget(makeButton(mm::kCallUp, [this] { menu().callUp(); }));
    auto* clear = makeButton(mm::kClear, [this] { menu().clearCode(); });
    // Square-ish: the width is two line heights.
    clear->setFixedWidth(clear->fontMetrics().height() * 2);
    layout->addWidget(clear);
    layout->addWidget(name, 1);
    // Hidden until refresh finds that the current client may only be looked at.
    lookingOnly_ = new QLabel(qt(kLookingOnlyNote), row);
    lookingOnly_->setObjectName("LookingOnly");
    lookingOnly_->setStyleSheet("color: #b00000; font-weight: bold;");
    lookingOnly_->hide();
    layout->addWidget(lookingOnly_);
    layout->addWidget(makeButton(mm::kDisplay, [this] { menu().display(); }));
    return row;
}

QWidget* MainMenuWindow::buildMenuRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Pairs each caption with the MainMenu member it runs, in the order the buttons appear from
    // left to right.
    const std::pair<std::string_view, void (MainMenu::*)()> buttons[] = {
        {mm::kRegistration, &MainMenu::registration},
        {mm::kIncome, &MainMenu::income},
        {mm::kDeductions1, &MainMenu::deductions1},
        {mm::kDeductions2, &MainMenu::deductions2},
        {mm::kTaxCredits, &MainMenu::taxCredits},
        {mm::kTaxComputation, &MainMenu::taxComputation},
        {mm::kPrint, &MainMenu::print},
        {mm::kData, &MainMenu::dataManagement},
        {mm::kQuit, &MainMenu::quit},
    };
    for (const auto& [caption, member] : buttons) {
        // The init-capture copies this entry's member pointer into the lambda, so each button
        // calls its own action.
        auto* button = makeButton(caption, [this, member = member] { (menu().*member)(); });
        button->setMinimumHeight(36);
        layout->addWidget(button);
    }
    return row;
}

QWidget* MainMenuWindow::buildTaxAccountantPanel() {
    auto* box = new QGroupBox(qt(ta::kHeading), this);
    auto* grid = new QGridLayout(box);
    // Each row holds the button caption, the member that clears the field, the field the box is
    // bound to, and the box's object name.
    const std::tuple<std::string_view, void (TaxAccountantPanel::*)(), Field TaxAccountantPanel::*,
                     const char*>
        rows[] = {
            {ta::kNameButton, &TaxAccountantPanel::clearName, &TaxAccountantPanel::text5, "Text5"},
            {ta::kAddressButton, &TaxAccountantPanel::clearAddress, &TaxAccountantPanel::text12, "Text12"},
            {ta::kTelephoneButton, &TaxAccountantPanel::clearTelephone, &TaxAccountantPanel::text4, "Text4"},
        };
    // The boxes are made before the buttons so that Enter and Tab go box to box.
    int row = 0;
    for (const auto& [caption, clear, field, name] : rows) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setMinimumWidth(260);
        bindText(edit, [this, field = field]() -> Field& { return menu().taxAccountant.*field; });
        // Boxes go in column 1 and span two columns, leaving column 0 for the buttons.
        grid->addWidget(edit, row++, 1, 1, 2);
    }
    row = 0;
    // row is reset so that each button lands beside its box; afterwards row is 3, the row for
    // save, import and hide.
    for (const auto& [caption, clear, field, name] : rows)
        grid->addWidget(makeButton(caption, [this, clear = clear] { (menu().taxAccountant.*clear)(); }),
                        row++, 0);
    grid->addWidget(makeButton(ta::kSaveButton, [this] { menu().taxAccountant.save(); }), row, 0);
    grid->addWidget(
        makeButton(ta::kImportButton, [this] { menu().taxAccountant.importFromYearEndProgram(); }), row, 1);
    grid->addWidget(makeButton(ta::kHideButton, [this] { menu().taxAccountant.hideEntry(); }), row, 2);
    return box;
}

QWidget* MainMenuWindow::buildRunAllPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = makeButton(mm::kHideRunAll, [this] { menu().hideRunAll(); });
    // The bar is kept to one line of text plus 4 px.
    bar->setMaximumHeight(bar->fontMetrics().height() + 4);
    layout->addWidget(bar);
    // A container, so refresh can show or hide all four buttons at once.
    runAllButtons_ = new QWidget(panel);
    auto* grid = new QGridLayout(runAllButtons_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(makeButton(mm::kRunIncome, [this] { menu().runIncome(); }), 0, 0);
    grid->addWidget(makeButton(mm::kRunDeductions1, [this] { menu().runDeductions1(); }), 0, 1);
    grid->addWidget(makeButton(mm::kRunDeductions2, [this] { menu().runDeductions2(); }), 1, 0);
    grid->addWidget(makeButton(mm::kRunTaxCredits, [this] { menu().runTaxCredits(); }), 1, 1);
    layout->addWidget(runAllButtons_);
    return panel;
}

QWidget* MainMenuWindow::buildInternetFrame() {
    auto* box = new QGroupBox(qt(mm::kInternetFrame), this);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(makeButton(mm::kHomePage, [this] { menu().openHomePage(); }));
    layout->addWidget(makeButton(mm::kSendMail, [this] { menu().sendMail(); }));
    layout->addWidget(makeButton(mm::kSupportCentre, [this] { menu().openSupportCentre(); }));
    return box;
}

void MainMenuWindow::refresh() {
    // The title set here is the one FolderInTitles-style filters then see change.
    setWindowTitle(qt(menu().windowCaption()));
    label1_->setText(qt(menu().label1()));
    refreshBindings();
    showEntries(*list1_, menu().list1);
    runAllButtons_->setVisible(menu().runAllVisible());
    // The warning follows the client currently called up.
    lookingOnly_->setVisible(app_.clients().lookingOnly(menu().currentPersonCode()));
    // An open comparison follows the call-up, as the data windows do: figures of the client called up
    // before would be read as this one's.
    const PersonCode code = menu().currentPersonCode();
    // Only an open window showing a different client is redrawn; a hidden one catches up in
    // showYearComparison.
    if (yearComparison_ && yearComparison_->isVisible() && yearComparison_->comparison().code != code)
        yearComparison_->showClient(code);
}

void MainMenuWindow::showBanner(const std::string& text) {
    banner_->setText(qt(text));
    banner_->setVisible(!text.empty());
}

void MainMenuWindow::showRoster() {
    // Made once, with this window as parent, then shown again and brought to the front on later
    // clicks.
    if (!roster_)
        roster_ = new RosterWindow(app_, registry_, this);
    roster_->show();
    roster_->raise();
    roster_->activateWindow();
}

void MainMenuWindow::showYearComparison() {
    const PersonCode code = menu().currentPersonCode();
    // Refuses before any window is built when no client is called up or the called-up code has no
    // registered record.
    if (!menu().calledUp() || !readTaxpayerRecord(app_.store(), code).registered()) {
        QMessageBox::information(this, qt(year_comparison::kCaption), qt(year_comparison::kNoClient));
        return;
    }
    if (!yearComparison_)
        yearComparison_ = new YearComparisonWindow(app_.store(), this);
    yearComparison_->showClient(code);
    yearComparison_->show();
    yearComparison_->raise();
    yearComparison_->activateWindow();
}

void MainMenuWindow::closeEvent(QCloseEvent* event) {
    // The close box ends the program, as "終　　　了" does.
    event->ignore();
    act([this] { menu().quit(); });
}

} // namespace kakutei
