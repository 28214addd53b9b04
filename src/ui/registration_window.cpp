/*
 * Builds the registration screen's window from a RegistrationScreen reached through App. Each text
 * box, option and button is bound to a field or action of that screen, and edits and clicks go
 * straight to it. refresh reads the state back into the widgets, the note and the background
 * colour. Widgets are made in reading order, because that order is the Tab and Enter order. The
 * construction ends with a first refresh and orderFocus.
 */
#include "ui/registration_window.h"

#include "ui/option_group_keys.h"

#include "registry/registration_screen.h"
#include "shell/app.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kakutei {

namespace reg = registration;

namespace {
// The window background used while the screen asks for blue-return colours.
const QColor kBlueReturnColour(0, 192, 192);
}

RegistrationWindow::RegistrationWindow(App& app, WindowRegistry& registry)
    : ScreenWindow(ScreenId::registration, registry), app_(app) {
    setWindowTitle(qt(reg::kCaption));
    setAutoFillBackground(true);
    using S = RegistrationScreen;
    // The member pointer is resolved on each access through screen(), so a box always follows the
    // app's current screen rather than a copy. characters sets the box width.
    auto box = [this](const char* name, Field S::*field, int characters = 0) {
        return makeTextBox(
            name, [this, field]() -> Field& { return screen().*field; }, characters);
    };

    // Code row and notice. Widgets are made in reading order, which is also the Tab and Enter order.
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(makeLabel("個人コード"));
    auto* code = box("Text1", &S::text1, 4);
    code->setAlignment(Qt::AlignRight);
    codeRow->addWidget(code);
    codeRow->addWidget(makeHelperButton(reg::kClearCode, [this] { screen().clear(); }));
    auto* notice = makeLabel(reg::kNotice);
    notice->setStyleSheet("color: #a00000;");
    codeRow->addWidget(notice);
    codeRow->addStretch();

    auto* person = new QGridLayout;
    int row = 0;
    // Without an extra widget the field spans columns 1 and 2; with one, the extra takes column 2.
    auto addRow = [&](std::string_view label, QWidget* field, QWidget* extra = nullptr) {
        person->addWidget(makeLabel(label), row, 0);
        person->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra)
            person->addWidget(extra, row, 2);
        ++row;
    };
    addRow("フリガナ", box("Text17", &S::text17, 16));
    addRow("氏　　名", box("Text5", &S::text5, 16));
    // Zero margins keep the postal boxes in line with the other boxes of the grid.
    auto* postal = new QWidget(this);
    auto* postalRow = new QHBoxLayout(postal);
    postalRow->setContentsMargins(0, 0, 0, 0);
    postalRow->addWidget(makeLabel("〒"));
    postalRow->addWidget(box("Text13", &S::text13, 3));
    postalRow->addWidget(makeLabel("－"));
    postalRow->addWidget(box("Text20", &S::text20, 4));
    postalRow->addStretch();
    addRow("郵便番号", postal);
    addRow("住　　所", box("Text2", &S::text2, 24));
    addRow("", box("Text24", &S::text24, 24));
    addRow("１月１日の住所", box("Text3", &S::text3, 24),
           makeHelperButton(reg::kSameAddress, [this] { screen().copyAddress(); }));

    auto* birth = group("生年月日");
    auto* birthRow = new QHBoxLayout(birth);
    addOptionRow(
        birthRow, reg::kEras.size(),
        [this](std::size_t i) -> OptionButton& { return screen().eraOptions[i]; },
        [this](std::size_t i) { screen().switchEra(i); });
    for (const auto& [name, field, unit] :
         {std::tuple{"Text6", &S::text6, "年"}, std::tuple{"Text7", &S::text7, "月"},
          std::tuple{"Text14", &S::text14, "日"}}) {
        auto* part = box(name, field, 2);
        part->setAlignment(Qt::AlignRight);
        // Fixing the width to the minimum keeps the year, month and day boxes from stretching.
        part->setMaximumWidth(part->minimumWidth());
        birthRow->addWidget(part);
        birthRow->addWidget(makeLabel(unit));
    }
    birthRow->addWidget(makeHelperButton(reg::kBirth, [this] { screen().clearBirthDate(); }));
    birthRow->addStretch();
    // The birth group spans all three columns of the person grid.
    person->addWidget(birth, row++, 0, 1, 3);

    auto* sex = group("性別");
    auto* sexRow = new QHBoxLayout(sex);
    addOptionRow(
        sexRow, reg::kSexes.size(), [this](std::size_t i) -> OptionButton& { return screen().sexOptions[i]; },
        [this](std::size_t i) { screen().switchSex(i); });
    sexRow->addStretch();
    person->addWidget(sex, row++, 0, 1, 3);

    auto* household = new QGridLayout;
    household->addWidget(makeLabel("世帯主の氏名"), 0, 0);
    household->addWidget(box("Text8", &S::text8, 10), 0, 1);
    household->addWidget(makeHelperButton(reg::kSelf, [this] { screen().selfAsHead(); }), 0, 2);
    household->addWidget(makeLabel("続柄"), 0, 3);
    household->addWidget(box("Text9", &S::text9, 5), 0, 4);
    household->addWidget(makeHelperButton(reg::kWife, [this] { screen().wifeAsRelation(); }), 0, 5);
    household->addWidget(makeLabel("職　　業"), 1, 0);
    household->addWidget(box("Text10", &S::text10, 10), 1, 1);
    household->addWidget(makeHelperButton(reg::kCompanyOfficer, [this] { screen().companyOfficer(); }), 1, 2);
    household->addWidget(makeLabel("屋号"), 1, 3);
    household->addWidget(box("Text11", &S::text11, 8), 1, 4, 1, 2);
    household->addWidget(makeLabel("電話番号"), 2, 0);
    household->addWidget(box("Text12", &S::text12, 10), 2, 1);
    // The tax-office button stands in column 0 in place of a label.
    household->addWidget(makeHelperButton(reg::kTaxOffice, [this] { screen().proposeTaxOffice(); }), 3, 0);
    household->addWidget(box("Text15", &S::text15, 10), 3, 1);
    household->addWidget(makeLabel("納税者番号"), 3, 3);
    household->addWidget(box("Text16", &S::text16, 8), 3, 4, 1, 2);

    auto* condition = group("本人の条件");
    auto* conditionRow = new QHBoxLayout(condition);
    addOptionRow(
        conditionRow, reg::kConditionCaptions.size(),
        [this](std::size_t i) -> OptionButton& { return screen().conditionOptions[i]; },
        [this](std::size_t i) { screen().switchCondition(i); });
    conditionRow->addWidget(box("Text22", &S::text22, 6));

    auto* bank = group("還付される税金の受取場所");
    auto* bankGrid = new QGridLayout(bank);
    bankGrid->addWidget(makeLabel("銀行"), 0, 0);
    bankGrid->addWidget(box("Text19", &S::text19, 10), 0, 1);
    bankGrid->addWidget(makeLabel("支店"), 0, 2);
    bankGrid->addWidget(box("Text18", &S::text18, 8), 0, 3);
    auto* account = new QHBoxLayout;
    addOptionRow(
        account, reg::kAccountCaptions.size(),
        [this](std::size_t i) -> OptionButton& { return screen().accountOptions[i]; },
        [this](std::size_t i) { screen().switchAccount(i); });
    account->addWidget(box("Text21", &S::text21, 5));
    bankGrid->addLayout(account, 1, 1);
    bankGrid->addWidget(makeLabel("口座番号"), 1, 2);
    bankGrid->addWidget(box("Text4", &S::text4, 8), 1, 3);

    // Shown at the top right, but last in the Enter order: it is chosen once, the boxes are typed every time.
    auto* kind = group("申告の種類");
    auto* kindRow = new QHBoxLayout(kind);
    addOptionRow(
        kindRow, 2,
        [this](std::size_t i) -> OptionButton& {
            return i == 0 ? screen().blueReturnOption : screen().whiteReturnOption;
        },
        [this](std::size_t i) { i == 0 ? screen().switchBlueReturn() : screen().switchWhiteReturn(); });
    codeRow->addWidget(kind);

    auto* buttons = makeButtonRow({
        {reg::kRegister, [this] { screen().registerTaxpayer(); }},
        {reg::kCallUp, [this] { screen().callUp(); }},
        {reg::kClear, [this] { screen().clear(); }},
        {reg::kData, [this] { screen().data(); }},
    });
    buttons->addWidget(makeButton(reg::kYearEndImport, [this] { screen().openYearEndImport(); }));
    registeredNote_ = makeLabel("");
    registeredNote_->setObjectName("registeredNote");
    registeredNote_->setStyleSheet("color: #006000;");

    // Everything is laid out on page(), in the order the parts were made.
    auto* layout = new QVBoxLayout(page());
    layout->addLayout(codeRow);
    layout->addLayout(person);
    layout->addLayout(household);
    layout->addWidget(condition);
    layout->addWidget(bank);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(registeredNote_);
    // The first refresh runs only once every bound widget exists.
    refresh();
    orderFocus();
}

// A row of options, one stop for Enter and Tab, the arrows choosing within it.
void RegistrationWindow::addOptionRow(QBoxLayout* row, std::size_t count,
                                      const std::function<OptionButton&(std::size_t)>& optionAt,
                                      const std::function<void(std::size_t)>& switchTo) {
    std::vector<QRadioButton*> options;
    for (std::size_t i = 0; i < count; ++i) {
        // Each option captures its own index i by value, so it reads and switches its own option.
        options.push_back(makeOption([optionAt, i]() -> OptionButton& { return optionAt(i); },
                                     [switchTo, i] { switchTo(i); }));
        row->addWidget(options.back());
    }
    // The keys are installed on the whole row at once, so the row acts as one stop.
    OptionGroupKeys::install(options);
}

RegistrationScreen& RegistrationWindow::screen() {
    // Looked up through app_ on every call, never stored.
    return app_.registration();
}

QGroupBox* RegistrationWindow::group(std::string_view title) {
    return new QGroupBox(qt(title), this);
}

void RegistrationWindow::refresh() {
    refreshBindings();
    registeredNote_->setText(qt(screen().registeredNote.text));
    // Background, frames, labels and options take the colour of the kind of return; boxes and buttons keep
    // their own.
    QPalette colours = palette();
    // Without the blue-return colours, the window takes the application's button colour.
    colours.setColor(QPalette::Window, screen().blueReturnColours()
                                           ? kBlueReturnColour
                                           : QApplication::palette().color(QPalette::Button));
    setPalette(colours);
}

} // namespace kakutei
