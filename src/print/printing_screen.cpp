/*
 * Runs the printing screen's buttons: loading a client's data, keeping the user's print offsets in
 * their two boxes and in the settings file, and sending each page to the surface. Every print goes
 * through ready, then beginJob, a drawPage call and finishJob. failures_ grows on each refusal or
 * failed job, and repeat uses it to stop a multi-copy press at its first failure. Form prints move
 * text by the offsets. A4 copies draw the form image first at copy positions and move nothing, and
 * the preview draws the copy layout shifted by the stored offsets.
 */
#include "print/printing_screen.h"

#include "checks/return_checks.h"
#include "core/person_code.h"
#include "core/store_error.h"
#include "print/form_sheet.h"

#include <cstdio>

namespace kakutei {

namespace pr = printing;

namespace {
// "07 試験太郎 第一表": the code, the name and the page, so that a print queue or a folder of a hundred
// clients' PDFs (where the spaces become underscores) can be read at a glance.
std::string jobName(std::string_view page, const PrintData& data) {
    // With "%02d", code 7 gives "07"; with no name the result is "07 第一表".
    char code[16];
    std::snprintf(code, sizeof code, "%02d", static_cast<int>(data.personCode));
    std::string name = code;
    if (!data.taxpayer.name.empty())
        name += " " + data.taxpayer.name;
    return name + " " + std::string(page);
}

// Moves every text by the print offsets on its way to `target`, except those in the brush face: the form
// prints the tax accountant's two lines, the only ones in that face, where they stand whatever the offsets.
class OffsetSurface : public PrintSurface {
public:
    OffsetSurface(PrintSurface& target, PrintOffsets offsets) : target_(target), offsets_(offsets) {}
    void beginJob(std::string_view name) override { target_.beginJob(name); }
    void setFont(std::string_view family, double points) override {
        // The flag lasts until the next setFont, so each text takes the face set most recently
        // before it.
        unmoved_ = family == fonts::brush;
        target_.setFont(family, points);
    }
    void drawText(double xMm, double yMm, std::string_view utf8) override {
        const auto [x, y] = moved(xMm, yMm);
        target_.drawText(x, y, utf8);
    }
    void drawCondensedText(double xMm, double yMm, std::string_view utf8, double widthScale) override {
        const auto [x, y] = moved(xMm, yMm);
        target_.drawCondensedText(x, y, utf8, widthScale);
    }
    double textWidth(std::string_view utf8) override { return target_.textWidth(utf8); }
    void drawImage(FormImage image, double xMm, double yMm, double widthMm, double heightMm) override {
        target_.drawImage(image, xMm, yMm, widthMm, heightMm);
    }
    void endJob() override { target_.endJob(); }

private:
    std::pair<double, double> moved(double xMm, double yMm) const {
        if (unmoved_)
            return {xMm, yMm};
        // Offsets are added as millimetres: right moves x, down moves y. For example, right = -1
        // draws a text meant for x = 30 at x = 29.
        return {xMm + offsets_.right, yMm + offsets_.down};
    }
    PrintSurface& target_;
    PrintOffsets offsets_;
    bool unmoved_ = false;
};
} // namespace

// Three gates in order: a surface to print on, no unreadable file of this return, and the checks
// confirmed (once per press or batch).
bool PrintingScreen::ready() {
    if (!surface_) {
        ++failures_;
        ui().warn(pr::kNoPrinterTitle, "印刷先がありません。");
        return false;
    }
    if (!damaged_.empty()) {
        ++failures_;
        ui().warn(pr::kNoPrinterTitle, damagedText() + "直すまで、この人の申告書は印刷しません。");
        return false;
    }
    // confirmed_ is only set by repeat after its first copy, so the checks question is asked at
    // most once per press.
    if (confirmed_ || batchConfirmed_ || confirmChecks())
        return true;
    ++failures_; // so that a button printing several copies stops with its first
    return false;
}

bool PrintingScreen::confirmChecks() {
    if (data_.yearCode.empty()) // no client loaded: nothing of anyone's return to check
        return true;
    // Only warnings stop the print for a question; a cancelled question counts as a failure in
    // ready.
    const ReturnChecks checks = checkReturn(store(), data_.personCode, data_.yearCode);
    // An unreadable file alone asks nothing: the pages print what could be read, as they always have.
    if (checks.warnings.empty())
        return true;
    return ui().ask(kReturnChecksTitle, checksText(checks) + std::string(pr::kContinueQuestion));
}

void PrintingScreen::finishJob() {
    surface_->endJob();
    JobReport report = surface_->lastJob();
    // The note shows the job's message in red when it failed and in black otherwise; a failed job
    // also warns and counts.
    jobNote = {report.message, report.failed ? colours::red : colours::black};
    if (report.failed) {
        ++failures_;
        ui().warn(pr::kNoPrinterTitle, report.message);
    }
    jobs_.push_back(std::move(report));
}

void PrintingScreen::repeat(int times, void (PrintingScreen::*button)()) {
    const std::size_t failures = failures_;
    // The loop compares against the count taken before the press, so any refusal or failed job in
    // one copy ends the remaining copies.
    for (int i = 0; i < times && failures_ == failures; ++i) {
        (this->*button)();
        confirmed_ = true; // one question for the whole press
    }
    confirmed_ = false;
}

PrintOffsets PrintingScreen::offsetsFromBoxes() const {
    // A box that does not read as a code counts as 0.
    return {readCode(rightBox.text).code.value_or(0), readCode(downBox.text).code.value_or(0)};
}

PageOptions PrintingScreen::pageOptions(bool copy) const {
    // A copy passes zero offsets whatever offsets_ holds.
    return {copy, copy ? PrintOffsets{} : offsets_, paperMarker_, pageMarker_};
}

PrintOffsets PrintingScreen::nextOffsets() const {
    // Falls back to the offsets in memory when the file gives none.
    return loadPrintOffsets(store()).value_or(offsets_);
}

void PrintingScreen::drawPreview(PrintSurface& surface, FormImage page) const {
    // copy = true keeps the layout at copy positions. OffsetSurface then shifts the texts by the
    // offsets the next form print would use, while the image is drawn straight on the surface and
    // stays in place.
    const PageOptions options{true, {}, paperMarker_, pageMarker_};
    OffsetSurface moved(surface, nextOffsets());
    if (page == FormImage::page1) {
        surface.drawImage(FormImage::page1, 0, 0, kPage1ImageWidthMm, kImageHeightMm);
        DigitGrid grid;
        grid.decompose(data_);
        drawPage1(moved, data_, grid, options);
    } else {
        surface.drawImage(FormImage::page2, 0, 0, kPage2ImageWidthMm, kImageHeightMm);
        drawPage2(moved, data_, options);
    }
}

std::string PrintingScreen::damagedText() const {
    std::string text;
    for (const UnreadableRecord& record : damaged_)
        text += unreadableLine(record) + "\n";
    return text;
}

void PrintingScreen::loadOffsets() {
    nenGO();
    const StoredOffsets stored = readPrintOffsets(store());
    // Readable replaces the offsets in memory. A missing file keeps them, and an unreadable one
    // keeps them after a single warning.
    if (stored.check.state == StoredState::readable)
        offsets_ = stored.offsets;
    else if (stored.check.state == StoredState::unreadable && !offsetsWarned_) {
        // Said once: every print button loads the offsets again.
        offsetsWarned_ = true;
        ui().warn(pr::kOffsetsUnreadableTitle,
                  unreadableText(store().path(names::printSettingsFile), stored.check) +
                      "\n印刷位置の調整は画面の数字で印刷します。このファイルに保存することはしません。");
    }
    // The boxes are rewritten from offsets_ each time, so a later offsetsFromBoxes reads back what
    // was loaded here.
    rightBox.text = std::to_string(offsets_.right);
    downBox.text = std::to_string(offsets_.down);
}

void PrintingScreen::storeOffsets() {
    offsets_ = offsetsFromBoxes();
    // Other failures are not reported, as before: the offsets in memory still apply to this run. A damaged
    // file is kept, and that is said.
    if (storePrintOffsets(store(), offsets_) == StoreErrc::damagedFile)
        ui().warn(
            pr::kOffsetsUnreadableTitle,
            "「" + store().path(names::printSettingsFile) +
                "」を読めないため、印刷位置の調整を保存しませんでした。画面の数字はこのまま印刷に使います。");
}

void PrintingScreen::moveRight() {
    // Only the right offset is reset to 0, and both boxes are then stored.
    rightBox.text = "0";
    storeOffsets();
}

void PrintingScreen::moveDown() {
    downBox.text = "0";
    storeOffsets();
}

void PrintingScreen::clearOffsets() {
    rightBox.text = "0";
    downBox.text = "0";
}

void PrintingScreen::choosePreset(std::size_t preset) {
    // Each pair holds the texts for the right box and the down box, indexed by preset. Only preset
    // 2 ("0", "0") is stored at once.
    static constexpr std::pair<const char*, const char*> kValues[] = {{"-1", "0"}, {"-1", "-2"}, {"0", "0"}};
    for (std::size_t i = 0; i < presets.size(); ++i)
        presets[i].on = i == preset;
    rightBox.text = kValues[preset].first;
    downBox.text = kValues[preset].second;
    status = {std::string(pr::kPresets[preset]), colours::red};
    if (preset == 2)
        storeOffsets();
}

void PrintingScreen::data() {
    nenGO();
    const auto code = personCode();
    if (!code)
        return;
    const PrintLoad load = loadPrintData(store(), *code, workingYearCode(), data_);
    // Replaced on every load, so a later clean load of the same client lifts the block on
    // printing.
    damaged_ = load.unreadable;
    if (!damaged_.empty())
        ui().warn(kUnreadableTitle, damagedText() + "直すまで、この人の申告書は印刷しません。");
    else if (load.registered)
        ui().beep();
}

void PrintingScreen::page1OnForm() {
    if (!ready())
        return;
    // The offsets are taken from the boxes and saved before drawing; the save's result is not
    // looked at.
    offsets_ = offsetsFromBoxes();
    (void)storePrintOffsets(store(), offsets_);
    // The grid is decomposed from the current data before every page-1 print, so it matches what
    // the page draws.
    grid_.decompose(data_);
    surface_->beginJob(jobName("第一表", data_));
    drawPage1(*surface_, data_, grid_, pageOptions(false));
    finishJob();
}

void PrintingScreen::page2OnForm() {
    if (!ready())
        return;
    // Page 2 reads the offsets from the file (or keeps those in memory) rather than from the
    // boxes.
    loadOffsets();
    surface_->beginJob(jobName("第二表", data_));
    drawPage2(*surface_, data_, pageOptions(false));
    finishJob();
}

void PrintingScreen::printPage1() {
    // loadOffsets rewrites the boxes before page1OnForm reads them back, so this print uses the
    // loaded offsets.
    loadOffsets();
    paperMarker_ = pr::kOrdinaryPaper;
    page1OnForm();
}

void PrintingScreen::printPage1Twice() {
    repeat(2, &PrintingScreen::printPage1);
}

void PrintingScreen::printPage1Resident() {
    loadOffsets();
    pageMarker_ = kResidentTaxMarker;
    page1OnForm();
}

void PrintingScreen::printPage2() {
    page2OnForm();
}

void PrintingScreen::printPage2ThreeTimes() {
    repeat(3, &PrintingScreen::printPage2);
}

void PrintingScreen::printPage1OfficeForm() {
    loadOffsets();
    paperMarker_ = kOfficeFormMarker;
    page1OnForm();
}

void PrintingScreen::printPage1OfficeFormTwice() {
    repeat(2, &PrintingScreen::printPage1OfficeForm);
}

void PrintingScreen::printPage1ResidentOfficeForm() {
    loadOffsets();
    printPage1Resident();
}

void PrintingScreen::printPage1OfficeFormResident() {
    paperMarker_ = kOfficeFormMarker;
    printPage1ResidentOfficeForm();
}

void PrintingScreen::printPage2OfficeForm() {
    loadOffsets();
    paperMarker_ = kOfficeFormMarker;
    page2OnForm();
}

void PrintingScreen::printPage2OfficeFormThreeTimes() {
    repeat(3, &PrintingScreen::printPage2OfficeForm);
}

void PrintingScreen::copyPage1() {
    if (!ready())
        return;
    surface_->beginJob(jobName("第一表（控え）", data_));
    // fitPage comes before any drawing, so both the image and the texts are shrunk together when
    // the destination is smaller than A4.
    surface_->fitPage(kA4WidthMm, kA4HeightMm);
    surface_->drawImage(FormImage::page1, 0, 0, kPage1ImageWidthMm, kImageHeightMm);
    paperMarker_ = pr::kOrdinaryPaper;
    // Cleared here as well; pageOptions(true) passes zero offsets either way.
    offsets_ = {};
    nenGO();
    grid_.decompose(data_);
    drawPage1(*surface_, data_, grid_, pageOptions(true));
    finishJob();
}

void PrintingScreen::copyPage2() {
    if (!ready())
        return;
    surface_->beginJob(jobName("第二表（控え）", data_));
    surface_->fitPage(kA4WidthMm, kA4HeightMm);
    surface_->drawImage(FormImage::page2, 0, 0, kPage2ImageWidthMm, kImageHeightMm);
    offsets_ = {};
    nenGO();
    drawPage2(*surface_, data_, pageOptions(true));
    finishJob();
}

} // namespace kakutei
