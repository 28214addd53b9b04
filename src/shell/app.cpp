/*
 * App builds the data screens when it is constructed and keeps them in an array indexed by
 * ScreenId. It is the host through which screens open, discard and hand figures to one another.
 * The three figure setters all pass through handOver, which refuses to write into a screen bound
 * to another taxpayer. Screens that are replaced or discarded while one of their own buttons may
 * still be running are parked in retired members rather than destroyed. Client changes reported by
 * ClientAccess, and call-ups from the main menu, reload or close the windows that hold a given
 * code.
 */
#include "shell/app.h"

#include "core/amount_text.h"
#include "core/person_code.h"
#include "core/taxpayer_record.h"
#include "deductions/deductions_screen.h"
#include "deductions/personal_deductions_screen.h"
#include "income/actual_amount_screen.h"
#include "income/income_breakdown_screen.h"
#include "income/income_screen.h"
#include "print/printing_screen.h"
#include "registry/data_management_screen.h"
#include "registry/registration_screen.h"
#include "registry/year_end_import_screen.h"
#include "shell/main_menu.h"
#include "shell/screen_caption.h"
#include "shell/unsaved_input_question.h"
#include "tax/dividend_credit_screen.h"
#include "tax/housing_loan_screen.h"
#include "tax/tax_computation_screen.h"

namespace kakutei {

namespace {
// The raw pointer is taken before the unique_ptr moves into the App, so the caller keeps a typed
// pointer to a screen that screens_ owns from then on.
template <typename Screen> Screen* adopt(App& app, std::unique_ptr<Screen> screen) {
    Screen* raw = screen.get();
    app.install(std::move(screen));
    return raw;
}

// Both codes read, and they are the same taxpayer's.
bool sameTaxpayer(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // An absent code and one that readCode cannot read both give nullopt.
    const auto code = [](const std::optional<std::string>& text) {
        return text ? readCode(*text).code : std::nullopt;
    };
    // Testing code(a) first stops two unreadable codes from counting as the same taxpayer, since
    // nullopt == nullopt would otherwise be true.
    return code(a) && code(a) == code(b);
}

// "「配当控除」の画面：個人コード 1（一）の数字"
std::string whoseFigures(const DataStore& store, ScreenId screen, const std::optional<std::string>& code) {
    // An absent code and an unreadable one both lead to the "まだ誰の数字でもありません" wording.
    const auto read = code ? readCode(*code).code : std::nullopt;
    return "「" + std::string(screenCaption(screen)) + "」の画面：" +
           (read ? clientName(store, *read) + "の数字" : std::string("まだ誰の数字でもありません"));
}
} // namespace

App::App(DataStore& store, UserInterface& ui) : store_(store), ui_(ui) {
    // Registration is kept as a typed pointer as well as in its slot, because the year-end import
    // screen and the call-up writes need its own members.
    registration_ = adopt(*this, std::make_unique<RegistrationScreen>(store_, ui_, *this));
    install(std::make_unique<IncomeScreen>(store_, ui_, *this));
    install(std::make_unique<IncomeBreakdownScreen>(store_, ui_, *this));
    install(std::make_unique<DeductionsScreen>(store_, ui_));
    install(std::make_unique<PersonalDeductionsScreen>(store_, ui_, *this));
    install(std::make_unique<TaxComputationScreen>(store_, ui_, *this));
    install(std::make_unique<HousingLoanScreen>(store_, ui_, *this));
    install(std::make_unique<PrintingScreen>(store_, ui_));
    install(std::make_unique<DataManagementScreen>(store_, ui_, *this));
    // The actual amount screen lives outside screens_, so screen() never returns it. The dividend
    // credit screen is only made when it is first opened.
    actualAmount_ = std::make_unique<ActualAmountScreen>(ui_, *this);
    // The handler is registered last, once every screen it may reload exists.
    clients_.setChangedHandler([this](PersonCode code) { clientChanged(code); });
}

void App::clientChanged(PersonCode code) {
    // Screens hold codes as text, so the number is compared as its decimal string: code 7 matches
    // a held "7".
    const std::string held = std::to_string(code);
    for (auto& screen : screens_)
        if (screen && screen->id() != ScreenId::dataManagement && screen->heldCode() == held) {
            screen->nenGO();
            screen->clear();
            screen->data();
        }
    closeFigureScreens([&held](const std::string& figuresOf) { return figuresOf == held; });
}

void App::calledUp(PersonCode code) {
    const std::string current = std::to_string(code);
    // A window that holds nobody (empty text) stays open. For example, calling up 8 closes a
    // window holding "7" but not one holding "".
    const auto another = [&current](const std::string& held) { return !held.empty() && held != current; };
    closeFigureScreens(another);
    // These keep their own file or print a stored return; they are opened anew, for the client then current,
    // from the screen or the menu that owns them.
    for (ScreenId id : {ScreenId::housingLoan, ScreenId::printing})
        if (auto* screen = this->screen(id); screen && another(screen->text60.text)) {
            // These are hidden and cleared but not reloaded here.
            ui_.hide(id);
            screen->clear();
        }
}

void App::closeFigureScreens(const std::function<bool(const std::string&)>& closes) {
    // Form8 and Form10 keep no file: their figures came from the window that opened them and go back to it
    // with their buttons, so once that window holds someone else they close instead of handing them over.
    if (closes(actualAmount_->text60.text)) {
        ui_.hide(ScreenId::actualAmount);
        actualAmount_->takeTaxpayer(std::string());
    }
    // The dividend credit screen is discarded whole; discardScreen parks it in
    // retiredDividendCredit_.
    if (dividendCredit_ && closes(dividendCredit_->text60.text))
        discardScreen(ScreenId::dividendCredit);
}

App::~App() = default;

void App::start() {
    mainMenu_ = std::make_unique<MainMenu>(*this);
}

void App::recreateMainMenu() {
    ui_.hide(ScreenId::mainMenu);
    // The move destroys the menu retired before, and keeps this one alive until the button that
    // called this returns.
    retiredMainMenu_ = std::move(mainMenu_);
    mainMenu_ = std::make_unique<MainMenu>(*this);
    ui_.show(ScreenId::mainMenu);
}

DataScreen* App::screen(ScreenId id) {
    // There is no bounds check, so id must be below kScreenCount. A slot that was never installed
    // gives nullptr.
    return screens_[static_cast<std::size_t>(id)].get();
}

void App::install(std::unique_ptr<DataScreen> screen) {
    const auto index = static_cast<std::size_t>(screen->id());
    // Any screen already in the slot is destroyed here, and raw pointers to it, such as
    // registration_, then point at nothing.
    screens_[index] = std::move(screen);
}

void App::openScreen(ScreenId id) {
    // The import screen is made on its first opening and kept until it is discarded; it needs the
    // registration screen.
    if (id == ScreenId::yearEndImport && !yearEndImport_)
        yearEndImport_ = std::make_unique<YearEndImportScreen>(store_, ui_, *this, *registration_);
    ui_.show(id);
    // Data management reloads its listing at each opening, after it is shown.
    if (id == ScreenId::dataManagement)
        if (auto* data = screen(id))
            data->data(); // "表示"
}

void App::discardScreen(ScreenId id) {
    ui_.hide(id);
    // Screens discarded from inside their own button go to retired members, so each survives until
    // the next discard of the same kind.
    if (id == ScreenId::yearEndImport)
        retiredYearEndImport_ = std::move(yearEndImport_);
    if (id == ScreenId::dividendCredit)
        retiredDividendCredit_ = std::move(dividendCredit_);
    if (auto* old = screenAs<DataManagementScreen>(ScreenId::dataManagement);
        old && id == ScreenId::dataManagement) {
        // Made anew, still on the running year and with the folders the user chose.
        auto fresh = std::make_unique<DataManagementScreen>(store_, ui_, *this);
        // The year code and the three drive fields are copied so the fresh screen works on the
        // same year and folders.
        fresh->text100 = old->text100;
        fresh->drive1 = old->drive1;
        fresh->drive2 = old->drive2;
        fresh->drive3 = old->drive3;
        retiredDataManagement_ = std::move(screens_[static_cast<std::size_t>(id)]);
        screens_[static_cast<std::size_t>(id)] = std::move(fresh);
    }
}

void App::setActualAmountRevenue(const std::string& personCode, const std::string& amountText) {
    // The screen is bound to personCode before its revenue field is written.
    actualAmount_->takeTaxpayer(personCode);
    actualAmount_->revenue.text = amountText;
}

bool App::handOver(const FigureSource& from, DataScreen& target,
                   const std::vector<std::pair<Field*, Field>>& figures) {
    // A screen that holds nobody's figures yet loads its own before it shows or stores anything: what is
    // written there is only kept in step, never the user's input.
    const bool holdsNobody = !target.heldCode();
    // Example: from holds "7" and target holds "8". A followUp returns true with nothing written;
    // any other handing warns and returns false. An unreadable from.code also counts as another
    // taxpayer.
    if (!holdsNobody && !sameTaxpayer(from.code, target.heldCode())) {
        if (from.handing == Handing::followUp)
            return true;
        const std::string targetCaption(screenCaption(target.id()));
        ui_.warn(kOtherTaxpayerTitle, whoseFigures(store_, from.screen, from.code) + "\n" +
                                          whoseFigures(store_, target.id(), target.heldCode()) +
                                          "\n別の人の画面へは数字を渡しません。「" + targetCaption +
                                          "」には何も書き込んでいません。\n"
                                          "同じ人の画面を開き直してから、もう一度実行して下さい。");
        return false;
    }
    for (const auto& [field, figure] : figures) {
        // Handed over at the user's word, the figure waits for "計算実行" as one typed there would.
        if (from.handing == Handing::transfer && !holdsNobody)
            target.typed().typing(*field);
        *field = figure;
    }
    return true;
}

bool App::setSalaryIncome(const FigureSource& from, const std::string& amountText) {
    auto* income = screenAs<IncomeScreen>(ScreenId::income);
    // A missing screen counts as success with nothing written, so the caller carries on.
    if (!income)
        return true;
    Field& salary = income->income[income_screen::kSalaryLine];
    // The salary line keeps its current colour; only its text changes.
    return handOver(from, *income, {{&salary, Field{amountText, salary.colour}}});
}

bool App::setDeductionsTotalIncome(const FigureSource& from, const std::string& amountText) {
    auto* deductions = screenAs<DeductionsScreen>(ScreenId::deductions1);
    if (!deductions)
        return true;
    return handOver(from, *deductions, {{&deductions->totalIncome, Field{amountText}}});
}

bool App::setTaxComputationLines(const FigureSource& from, const std::vector<LineFigure>& lines) {
    auto* tax = screenAs<TaxComputationScreen>(ScreenId::taxComputation);
    if (!tax)
        return true;
    std::vector<std::pair<Field*, Field>> figures;
    // All lines go through one handOver, so they are written together or not at all.
    for (const LineFigure& figure : lines)
        figures.emplace_back(&tax->line(figure.line), figure.field);
    return handOver(from, *tax, figures);
}

bool App::settleUnsavedInput() {
    return askAboutUnsavedInput(*this, unsaved_input::kStoringScreens);
}

bool App::pressCalculate(ScreenId id) {
    auto* target = screen(id);
    // A missing screen also counts as success.
    return !target || target->calculateForCurrentTaxpayer();
}

void App::openDividendCredit(const std::string& personCode, double taxableIncome, double dividends) {
    // The screen is reused only while it holds the same code; otherwise a new one is made and the
    // old one is destroyed.
    if (!dividendCredit_ || dividendCredit_->text60.text != personCode) {
        dividendCredit_ = std::make_unique<DividendCreditScreen>(ui_, *this);
        dividendCredit_->text60.text = personCode;
    }
    dividendCredit_->taxableIncome.text = formatAmount(taxableIncome);
    dividendCredit_->dividends.text = formatAmount(dividends);
    // Each opening replaces both amounts and recalculates, so a reused screen never shows figures
    // from an earlier opening.
    dividendCredit_->calculate();
    ui_.show(ScreenId::dividendCredit);
}

void App::openHousingLoan(const std::string& personCode, const std::string& yearCode) {
    // Nothing happens when no housing loan screen is installed.
    if (auto* housing = screen(ScreenId::housingLoan)) {
        housing->text60.text = personCode;
        housing->text100.text = yearCode;
        housing->clear();
        housing->data();
        ui_.show(ScreenId::housingLoan);
    }
}

void App::registered(PersonCode) {
    // The main menu's list shows the new client without a press of 表示.
    mainMenu().display();
}

void App::setRegistrationCode(PersonCode code) {
    registration_->text25.text = std::to_string(code);
}

void App::setIncomeCondition(const std::string& condition) {
    if (auto* income = screenAs<IncomeScreen>(ScreenId::income))
        income->text98.text = condition;
}

void App::openRegistration() {
    // Each opening sets the year, clears the fields, chooses the Showa era, calls the blue-return
    // switch and chooses male, before showing the screen.
    registration_->nenGO();
    registration_->clear();
    registration_->switchEra(registration::kShowa);
    registration_->switchBlueReturn();
    registration_->switchSex(registration::kMale);
    ui_.show(ScreenId::registration);
}

void App::openTaxComputation() {
    if (auto* tax = screen(ScreenId::taxComputation)) {
        tax->clear();
        tax->data();
        if (auto* computation = dynamic_cast<TaxComputationScreen*>(tax))
            computation->gather();
        ui_.show(ScreenId::taxComputation);
    }
}

void App::openPrinting(PersonCode code) {
    if (auto* printing = screen(ScreenId::printing)) {
        printing->text60.text = std::to_string(code);
        // Unlike MainMenu::open, the printing screen is not cleared before its data is loaded.
        printing->nenGO();
        printing->data();
        if (auto* screen = dynamic_cast<PrintingScreen*>(printing))
            screen->loadOffsets();
        ui_.show(ScreenId::printing);
    }
}

void App::openDataManagement() {
    if (auto* data = screen(ScreenId::dataManagement)) {
        data->data(); // "表示"
        ui_.show(ScreenId::dataManagement);
    }
}

} // namespace kakutei
