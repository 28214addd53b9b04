// The PDF for real: every entry lands within 0.5 mm of its place, and the text is extractable Japanese.
#include "app/print_command.h"

#include "core/store_error.h"
#include "core/taxpayer_record.h"
#include "print/print_offsets.h"
#include "ui/print_output.h"
#include "ui/qt_print_surface.h"

#include "file_size_limit.h"
#include "pdf_words.h"
#include "sample_taxpayer.h"
#include "screen_fixture.h"

#include <QImage>

#include <gmock/gmock.h>

#include <sys/inotify.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace kakutei {
namespace {

using testing::pdfWords;
using testing::Word;

// A printer that takes a job, or refuses it at one of its steps.
struct FakePrinter {
    // choose() hands this name back, and a run with the empty name saves a PDF under
    // Documents/kakutei, as runAt shows.
    QString name; // empty: no printer on the machine
    // When not empty, start() fails with this text as whyNot and makes no job, so the fields below
    // then play no part.
    QString refusal;
    // True gives the job a null image instead of one of reachesMm, so painting on its device
    // cannot begin.
    bool deviceRefuses = false;
    // finish() returns this text; the cases with it empty are the jobs the command reports as
    // sent.
    QString finishFailure;
    // Zero is a job with no number: the report then leaves out the "（ジョブ N）" part, as the third A4
    // copy case expects.
    int jobId = 0;
    // At the job's 25.4 dots per inch this is also the image's size in pixels; {202, 289} is 202
    // of 210 mm across, about 96 %, the shrink the A4 copy case reports.
    QSize reachesMm{210, 297}; // the area the printer reaches
};

// One job on the fake printer, painting into an image in memory, with the failure text and job
// number copied from its FakePrinter when it is made.
class FakePrinterJob : public PrinterJob {
public:
    explicit FakePrinterJob(const FakePrinter& printer)
        : image_(printer.deviceRefuses ? QImage() : QImage(printer.reachesMm, QImage::Format_RGB32)),
          finishFailure_(printer.finishFailure), jobId_(printer.jobId) {}
    QPaintDevice* device() override { return &image_; }
    // 25.4 dots per inch is one dot per millimetre, so the image's pixel size and reachesMm are
    // the same numbers.
    double dotsPerInch() const override { return 25.4; }
    QString finish() override { return finishFailure_; }
    int jobId() const override { return jobId_; }

private:
    QImage image_; // a null image: a device on which painting cannot start
    QString finishFailure_;
    int jobId_;
};

// A machine with at most the one printer it is given, which every run builds afresh.
class FakePrinters : public Printers {
public:
    explicit FakePrinters(FakePrinter printer) : printer_(std::move(printer)) {}
    QString choose() override { return printer_.name; }
    // Both string arguments are ignored; a refusal is checked before anything else, and otherwise
    // each call makes a new job from the printer's settings.
    std::unique_ptr<PrinterJob> start(const QString&, const QString&, QString& whyNot) override {
        if (!printer_.refusal.isEmpty()) {
            whyNot = printer_.refusal;
            return nullptr;
        }
        return std::make_unique<FakePrinterJob>(printer_);
    }

private:
    FakePrinter printer_;
};

// Person 7 with the data the printed pages show: name and address, two amounts, a second name and
// the accountant's lines.
struct PrintCommandFixture : testing::DataScreenFixture {
    testing::TempRoot outputs; // never inside the data folder
    PrintCommandFixture() {
        TaxpayerRecord record;
        record.personCode = 7;
        record.name = "山田太郎";
        record.address1 = "東京都港区芝";
        // Fields 1 and 12 hold 5,000,000, whose leading 5 the first page test finds at cell 3.
        testing::registerWhole(record); // so that printing asks nothing first
        taxpayerRecordWriter(record).writeTo(store.path(names::taxpayerFile(7)));
        testing::writeRecordFields(store, 7, 1, 0, 20, {{1, "5000000"}, {12, "5000000"}});
        // The quoted 山田花子 turns up on page two at X 114, Y 145 before the offsets.
        testing::writeRecordFields(store, 7, 3, 47, 17, {{2, "\"山田花子\""}});
        // The accountant's file is Shift JIS, three quoted lines ending in CR LF, with the name
        // first; page two shows it at 135, 272.
        root.writeBytes("所得税/税理士名.txt", testing::sjis("\"田中誠\"\r\n\"\"\r\n\"0312345678\"\r\n"));
        // The tests add 2 mm across and 3 mm down to each form box (122 + 2, 9 + 3 for 確), the
        // accountant's lines on page two aside.
        storePrintOffsets(store, {2, 3});
    }
    // Prints one page of person 7 into outputs as pageN.pdf with the real Qt output and gives back
    // the words read from it.
    std::vector<Word> print(int page) {
        const std::string pdf = outputs.path() + "/page" + std::to_string(page) + ".pdf";
        const std::string pageText = std::to_string(page);
        std::vector<const char*> argv = {"kakutei",        "--root", root.path().c_str(),
                                         "print",          "7",      "--page",
                                         pageText.c_str(), "--pdf",  pdf.c_str()};
        std::ostringstream out, err;
        // A failed status is reported but not fatal, so the PDF's words are still read and
        // checked.
        EXPECT_EQ(runPrintCommand(parseCommandLine(static_cast<int>(argv.size()), argv.data()),
                                  *qtPrintOutput(), out, err),
                  0)
            << err.str();
        return pdfWords(pdf);
    }
    struct Run {
        int status;
        std::string out, err;
    };
    // `kakutei --root ROOT print 7 --page 1` followed by `options`, on a machine with `printer`.
    Run run(const std::vector<std::string>& options, FakePrinter printer = {}) {
        // Options go after the page-one arguments, so an option given twice, such as a second
        // --page, comes last.
        std::vector<std::string> words = {"kakutei", "--root", root.path(), "print", "7", "--page", "1"};
        words.insert(words.end(), options.begin(), options.end());
        // The pointers point into words, which lives to the end of this call, past
        // runPrintCommand.
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        std::ostringstream out, err;
        // The fake printers go into this output alone; a fresh output is built for every run.
        const auto output = qtPrintOutput(std::make_unique<FakePrinters>(std::move(printer)));
        const int status =
            runPrintCommand(parseCommandLine(static_cast<int>(argv.size()), argv.data()), *output, out, err);
        return {status, out.str(), err.str()};
    }
    // `run` with no printer, for a user whose home folder is `home`.
    Run runAt(const std::string& home) {
        // HOME is restored afterwards; with no HOME at the start it is set back to an empty
        // string.
        const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        // An empty FakePrinter has no name, so the command finds no printer and saves the PDF
        // under home.
        Run result = run({}, FakePrinter{});
        ::setenv("HOME", previousHome.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        return result;
    }
    // Only the first word with this text is checked, within 0.5 mm either way; a text not found is
    // a failure of its own.
    static void expectAt(const std::vector<Word>& words, const std::string& text, double x, double y) {
        for (const Word& word : words) {
            if (word.text != text)
                continue;
            EXPECT_NEAR(word.xMm, x, 0.5) << text;
            EXPECT_NEAR(word.yMm, y, 0.5) << text;
            return;
        }
        ADD_FAILURE() << "not in the PDF: " << text;
    }
};

TEST_F(PrintCommandFixture, PageOneEntriesSitWhereTheFormsBoxesAre) {
    const auto words = print(1);
    ASSERT_FALSE(words.empty());
    expectAt(words, "確", 122 + 2, 9 + 3);
    expectAt(words, "山田太郎", 113 + 2, 27 + 3);
    expectAt(words, "東京都港区芝", 31 + 2, 27 + 3);
    // Row 1, 5,000,000: the 5 in cell 3 (X 67) drawn as a number, one blank (half an em of 11 pt) in.
    expectAt(words, "5", 67 + 2 + 11 * 0.5 * 25.4 / 72, 60 + 3);
}

// Person's name and second name move by the offsets; the accountant's 田中誠 is checked at 135, 272
// with no 2 and 3 added.
TEST_F(PrintCommandFixture, PageTwoMovesAllButTheAccountant) {
    const auto words = print(2);
    expectAt(words, "山田太郎", 34 + 2, 57 + 3);
    expectAt(words, "山田花子", 114 + 2, 145 + 3);
    expectAt(words, "田中誠", 135, 272);
}

// The accountant's lines are in the brush face the program carries, embedded so that any viewer shows it.
TEST_F(PrintCommandFixture, TheAccountantsBrushFaceIsEmbedded) {
    // Writes outputs/page2.pdf, the file whose embedded fonts the next line lists.
    print(2);
    EXPECT_THAT(testing::embeddedFonts(outputs.path() + "/page2.pdf"),
                ::testing::Contains("AoyagiKouzanFontT"));
}

// Options that name no form are usage errors, and nothing is printed.
TEST_F(PrintCommandFixture, CombinationsThatMeanNothingAreUsageErrors) {
    const std::vector<std::vector<std::string>> meaningless = {
        {"--a4-copy", "--resident-tax"},
        {"--a4-copy", "--office-form"},
        {"--page", "2", "--resident-tax"},
        {"--page", "2", "--a4-copy", "--resident-tax"},
    };
    for (const auto& options : meaningless) {
        std::vector<std::string> withPdf = options;
        // --pdf names the outputs folder itself, so any PDF written by mistake would land where
        // the loop below looks.
        withPdf.insert(withPdf.end(), {"--pdf", outputs.path()});
        const Run result = run(withPdf);
        // Status 2 is the usage error; the options are named in the message if it fails.
        EXPECT_EQ(result.status, 2) << options.at(0) << " " << options.at(1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("使い方"), std::string::npos) << result.err;
    }
    for (const auto& entry : std::filesystem::directory_iterator(outputs.path()))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
    // The two options the first pair rejects with --a4-copy print without error together, so only
    // the combinations are refused.
    EXPECT_EQ(run({"--resident-tax", "--office-form", "--pdf", outputs.path()}).status, 0);
}

// A folder of many clients' PDFs reads at a glance: code, name, page.
TEST_F(PrintCommandFixture, PdfFileNamesCarryTheCodeAndTheName) {
    const std::string folder = outputs.path() + "/pdfs";
    std::filesystem::create_directory(folder);
    const struct {
        std::vector<std::string> options;
        const char* file;
    } cases[] = {
        {{}, "07_山田太郎_第一表.pdf"},
        {{"--a4-copy"}, "07_山田太郎_第一表（控え）.pdf"},
        {{}, "07_山田太郎_第一表_2.pdf"}, // printed again: the first stays
    };
    // The cases run in order: the third finds the first's file already there and gets the _2 name.
    for (const auto& c : cases) {
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--pdf", folder});
        const Run result = run(options);
        EXPECT_EQ(result.status, 0) << result.err;
        // On success only the written file's full path is printed, with a newline.
        EXPECT_EQ(result.out, folder + "/" + c.file + "\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + c.file)) << c.file;
    }
}

TEST_F(PrintCommandFixture, APdfThatCannotBeWrittenIsAFailureNamingTheFileAndWhy) {
    // A plain file, so a path through it fails with not-a-directory, the second case.
    outputs.writeBytes("a-file", "x");
    const struct {
        std::string pdf;
        std::string reason;
    } cases[] = {
        {outputs.path() + "/no-such-folder/page1.pdf",
         describeError(std::make_error_code(std::errc::no_such_file_or_directory))},
        {outputs.path() + "/a-file/page1.pdf",
         describeError(std::make_error_code(std::errc::not_a_directory))},
    };
    for (const auto& c : cases) {
        const Run result = run({"--pdf", c.pdf});
        EXPECT_EQ(result.status, 1) << c.pdf;
        EXPECT_EQ(result.out, "") << c.pdf;
        EXPECT_NE(result.err.find(c.pdf), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        // A failed write leaves no file at the path asked for.
        EXPECT_FALSE(std::filesystem::exists(c.pdf));
    }
}

TEST_F(PrintCommandFixture, APdfCutShortByAFullDiskIsRemovedAndReported) {
    const std::string pdf = outputs.path() + "/page1.pdf";
    const Run result = [&] {
        // The limit lives only inside the lambda, so the checks below run without it.
        const testing::FileSizeLimit limit(8192); // the A4 copy's PDF is several times larger
        return run({"--a4-copy", "--pdf", pdf});
    }();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(pdf), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(describeError(std::make_error_code(std::errc::file_too_large))),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // Nor is a piece of it left under another name.
    for (const auto& entry : std::filesystem::directory_iterator(outputs.path()))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

// Watches a folder and notes the permission bits of every file as it appears there, while the PDF is
// still being written.
class CreationWatcher {
public:
    // Watching IN_MOVED_TO as well as IN_CREATE catches a file written elsewhere in the folder and
    // renamed to its final name.
    explicit CreationWatcher(const std::string& folder) : folder_(folder) {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
        // The thread starts only once the watch is in place, so files made after the constructor
        // returns are not missed.
        thread_ = std::thread([this] { watch(); });
    }
    ~CreationWatcher() { stop(); }
    // Each file seen, with its mode at the moment it was seen.
    std::vector<std::pair<std::string, unsigned>> stop() {
        if (thread_.joinable()) {
            // The thread looks at done_ at least every 5 ms, the poll timeout below.
            done_ = true;
            thread_.join();
            ::close(fd_);
        }
        return seen_;
    }

private:
    void watch() {
        // Aligned for inotify_event, since the events are read in place by casting into the
        // buffer.
        alignas(inotify_event) char buffer[4096];
        while (!done_) {
            pollfd waiting{fd_, POLLIN, 0};
            // A timeout or a failed poll goes back to check done_.
            if (::poll(&waiting, 1, 5) <= 0)
                continue;
            // One read can hold several events, walked one after another below.
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Only events with a name are noted; the mode is taken when the event is read, and
                // a file already gone by then is skipped.
                if (event->len > 0) {
                    struct stat info {};
                    const std::string path = folder_ + "/" + event->name;
                    if (::stat(path.c_str(), &info) == 0)
                        seen_.emplace_back(event->name, info.st_mode & 07777);
                }
                // Each event is its fixed header followed by len bytes of name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
    std::string folder_;
    int fd_ = -1;
    std::atomic<bool> done_ = false;
    std::thread thread_;
    std::vector<std::pair<std::string, unsigned>> seen_;
};

TEST_F(PrintCommandFixture, APdfIsPrivateFromItsFirstByte) {
    const std::string folder = outputs.path() + "/out";
    std::filesystem::create_directory(folder);
    // With mask 022 a default file would be 0644, so 0600 on every file seen shows the program
    // sets the mode itself.
    const mode_t previousMask = ::umask(022);
    CreationWatcher watcher(folder);
    const Run result = run({"--a4-copy", "--pdf", folder + "/copy.pdf"});
    // The watcher is stopped before the mask is restored, so every file it notes was made under
    // mask 022.
    const auto seen = watcher.stop();
    ::umask(previousMask);
    EXPECT_EQ(result.status, 0) << result.err;
    // At least one file must have been seen, or the loop below would pass while checking nothing.
    ASSERT_FALSE(seen.empty());
    for (const auto& [name, mode] : seen)
        EXPECT_EQ(mode, 0600u) << name;
    struct stat info {};
    ASSERT_EQ(::stat((folder + "/copy.pdf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(PrintCommandFixture, WithoutAPrinterThePdfInDocumentsIsASuccessThatSaysWhere) {
    const std::string home = outputs.path() + "/home";
    const std::string pdf = home + "/Documents/kakutei/07_山田太郎_第一表.pdf";
    // No printer, so the PDF goes to Documents/kakutei under this home, named by code, name and
    // form.
    const Run saved = runAt(home);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out,
              "プリンタが見つからないため、07 山田太郎 第一表 を PDF に保存しました: " + pdf + "\n");
    EXPECT_EQ(saved.err, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf));

    // A file where the folder should be: the user is told, and nothing counts as printed.
    std::filesystem::remove_all(home + "/Documents");
    // A plain file where Documents should be makes creating the kakutei folder fail with
    // not-a-directory.
    outputs.writeBytes("home/Documents", "not a folder");
    const Run refused = runAt(home);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "印刷できません: 07 山田太郎 第一表 の PDF を保存するフォルダを作れませんでした: " + home +
                  "/Documents/kakutei\n" + describeError(std::make_error_code(std::errc::not_a_directory)) +
                  "\n");
}

// Each case fails at a different step: a printer that takes the job, a refusal at start, a device
// that cannot be painted, and a failure at finish.
TEST_F(PrintCommandFixture, APrinterJobSaysWhichPrinterTookItOrWhyNone) {
    const struct {
        FakePrinter printer;
        int status;
        std::string out, err;
    } cases[] = {
        {{"事務所のプリンタ", {}, false, {}},
         0,
         "07 山田太郎 第一表 をプリンタ「事務所のプリンタ」に送りました。\n",
         ""},
        {{"LBP", "プリンタが停止しているか、エラーの状態です。", false, {}},
         1,
         "",
         "印刷できません: 07 山田太郎 第一表 をプリンタ「LBP」で印刷できませんでした。\n"
         "プリンタが停止しているか、エラーの状態です。\n"},
        {{"LBP", {}, true, {}},
         1,
         "",
         "印刷できません: 07 山田太郎 第一表 "
         "をプリンタ「LBP」で印刷できませんでした。\nプリンタが印刷を受け付けませんでした。\n"},
        {{"LBP", {}, false, "印刷の仕組み（CUPS）がジョブを受け取りませんでした。"},
         1,
         "",
         "印刷できません: 07 山田太郎 第一表 をプリンタ「LBP」で印刷できませんでした。\n"
         "印刷の仕組み（CUPS）がジョブを受け取りませんでした。\n"},
    };
    for (const auto& c : cases) {
        const Run result = run({}, c.printer);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

// The job's number as the print system gave it; an A4 copy on a printer that reaches less than the sheet is
// shrunk as a whole and the job says so, while a page for the preprinted form keeps its size.
TEST_F(PrintCommandFixture, AJobSaysItsNumberAndHowMuchACopyWasShrunk) {
    // A shrink is reported only for the A4 copy on the smaller printer; the page for the
    // preprinted form at 202 by 289 keeps its size and says nothing of it.
    const struct {
        std::vector<std::string> options;
        FakePrinter printer;
        std::string out;
    } cases[] = {
        {{},
         {"LBP", {}, false, {}, 12, {210, 297}},
         "07 山田太郎 第一表 をプリンタ「LBP」に送りました（ジョブ 12）。\n"},
        {{"--a4-copy"},
         {"LBP", {}, false, {}, 13, {202, 289}},
         "07 山田太郎 第一表（控え） をプリンタ「LBP」に送りました（ジョブ 13、印刷できる範囲に合わせて 96 % "
         "に縮小）。\n"},
        {{"--a4-copy"},
         {"LBP", {}, false, {}, 0, {210, 297}},
         "07 山田太郎 第一表（控え） をプリンタ「LBP」に送りました。\n"},
        {{},
         {"LBP", {}, false, {}, 14, {202, 289}},
         "07 山田太郎 第一表 をプリンタ「LBP」に送りました（ジョブ 14）。\n"},
    };
    for (const auto& c : cases) {
        const Run result = run(c.options, c.printer);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

TEST_F(PrintCommandFixture, ThePrinterOptionListsThePrintersOrNamesOneTheMachineHas) {
    // --printer alone lists each printer with its state, exits with 0 and prints nothing.
    const Run list = run({"--printer"}, {"LBP", {}, false, {}});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "LBP\t印刷できます\t既定のプリンタ\n");
    const Run none = run({"--printer"}, {});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "プリンタがありません（印刷すると Documents/kakutei に PDF を保存します）。\n");

    const Run unknown = run({"--printer", "LBP-9999"}, {"LBP", {}, false, {}});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    // Only the first line of the error is compared.
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')),
              "プリンタ「LBP-9999」はありません。あるプリンタ: LBP");
    const Run named = run({"--printer", "LBP"}, {"LBP", {}, false, {}, 3});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, "07 山田太郎 第一表 をプリンタ「LBP」に送りました（ジョブ 3）。\n");
    // Naming a printer and a PDF together is a usage error.
    EXPECT_EQ(run({"--printer", "LBP", "--pdf", outputs.path() + "/x.pdf"}, {"LBP", {}, false, {}}).status,
              2);
}

} // namespace
} // namespace kakutei
