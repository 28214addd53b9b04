/*
 * Prints jobs to a printer through a Printers back end, or writes them as PDF files through a
 * private temporary file that takes its final name only once complete. beginJob picks the target
 * and starts painting, and endJob finishes painting and hands the result to the printer or
 * publishes the PDF. Any failure goes through fail, which drops the writer, the temporary file and
 * the printer job together. Each job leaves a JobReport in last_, and each published PDF is added
 * to written_. beginJob and endJob must alternate; a second beginJob first ends the open job.
 */
#include "ui/qt_print_surface.h"

#include "core/file_io.h"
#include "core/store_error.h"
#include "ui/cups_printers.h"
#include "ui/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPageLayout>
#include <QPdfWriter>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kakutei {
namespace {

// Reads errno at the moment of the call, so it must come straight after the failing system call,
// before anything else can change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

QString describe(std::error_code error) {
    return qt(describeError(error));
}

// Makes one file-name component: spaces, path separators and characters forbidden on Windows
// become underscores, so "山田 太郎/控" becomes "山田_太郎_控".
QString safeFileName(const QString& name) {
    QString file = name;
    file.replace(' ', '_');
    for (QChar bad : {'/', '\\', ':', '*', '?', '"', '<', '>', '|'})
        file.replace(bad, '_');
    return file;
}

} // namespace

// A PDF that no one else can read even for a moment and that is never left torn: the bytes go to a temporary
// file beside the target, made 0600 and given the output gate's permissions before its first byte, and take
// the target's name only once they are all on the disk.
class PrivatePdfFile : public QIODevice {
public:
    ~PrivatePdfFile() override { discard(); }

    std::error_code create(const QString& folder, const Permissions& permissions) {
        // mkostemp fills in the XXXXXX. The file sits in the target's own folder so that the later
        // rename or link stays on one file system.
        temporary_ = QFile::encodeName(folder + "/.kakutei-XXXXXX").toStdString();
        fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC); // mkostemp creates 0600
        if (fd_ < 0) {
            temporary_.clear();
            return lastError();
        }
        // Before the first byte; a file system without groups or modes keeps its own.
        if (permissions.group >= 0)
            (void)::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(permissions.group));
        (void)::fchmod(fd_, permissions.mode & 0777);
        // Unbuffered, because writeData gathers its own 64 KiB chunks.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return {};
    }
    // Held bytes are written before the device is marked closed.
    void close() override {
        flushBuffer();
        QIODevice::close();
    }
    // Puts every byte on the disk; the first error since the file was made, if any.
    std::error_code complete() {
        if (isOpen())
            close();
        // Only the first error is kept: fsync runs only if writing went well, and a close error is
        // recorded only if nothing failed before it.
        if (!error_ && ::fsync(fd_) != 0)
            error_ = lastError();
        if (::close(fd_) != 0 && !error_)
            error_ = lastError();
        fd_ = -1;
        return error_;
    }
    // Gives the completed file the name `path`, replacing a file there; or, unless `replace`, failing with
    // EEXIST when the name is taken.
    std::error_code publish(const QString& path, bool replace) {
        const std::string target = QFile::encodeName(path).toStdString();
        // link never replaces an existing name; it fails with EEXIST instead, which reaches the
        // caller. EPERM and ENOTSUP, from file systems without hard links, fall through to rename.
        if (!replace && ::link(temporary_.c_str(), target.c_str()) == 0) {
            ::unlink(temporary_.c_str());
        } else if (!replace && errno != EPERM && errno != ENOTSUP) {
            return lastError();
        } else if (::rename(temporary_.c_str(), target.c_str()) != 0) {
            // A file system without hard links (a Windows share) ends here too: the name was free a moment
            // ago.
            return lastError();
        }
        temporary_.clear();
        // Syncing the folder makes the new name itself survive a crash, not just the bytes.
        const int folder =
            ::open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return {};
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (error_)
            return -1;
        buffer_.append(data, static_cast<std::size_t>(size));
        if (buffer_.size() >= kChunk)
            flushBuffer();
        // Returning -1 tells QIODevice the write failed. From the first error on, every write is
        // refused.
        return error_ ? -1 : size;
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;

    void flushBuffer() {
        std::string_view rest = buffer_;
        while (!rest.empty() && !error_ && fd_ >= 0) {
            const ssize_t written = ::write(fd_, rest.data(), rest.size());
            // An interrupted write is retried, and a partial one advances past the bytes already
            // written.
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                error_ = lastError();
            else
                rest.remove_prefix(static_cast<std::size_t>(written));
        }
        // Cleared even after an error: the bytes are lost, but error_ keeps the failure for
        // complete().
        buffer_.clear();
    }
    // A file that was never published is removed. After publish, temporary_ is empty and fd_ is
    // -1, so this does nothing.
    void discard() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        temporary_.clear();
    }

    int fd_ = -1;
    std::string temporary_;
    std::string buffer_;
    std::error_code error_;
};

// Falls back to the home folder where no Documents location is known.
QString defaultPdfFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return documents + "/kakutei";
}

std::unique_ptr<Printers> systemPrinters() {
    return cupsPrinters();
}

QtPrintSurface::QtPrintSurface(Target target, OutputGate gate, QString destination,
                               std::unique_ptr<Printers> printers)
    : target_(target), gate_(std::move(gate)), destination_(std::move(destination)),
      printers_(std::move(printers)) {}

QtPrintSurface::~QtPrintSurface() {
    if (inJob_)
        endJob();
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::toPrinter(std::unique_ptr<Printers> printers,
                                                          const OutputGate& gate,
                                                          const QString& fallbackFolder) {
    return std::unique_ptr<QtPrintSurface>(
        new QtPrintSurface(Target::printer, gate, fallbackFolder, std::move(printers)));
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::toPrinter(UserInterface&, const OutputGate& gate,
                                                          const QString& fallbackFolder) {
    return toPrinter(systemPrinters(), gate, fallbackFolder);
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::toPdfFile(const OutputGate& gate, const QString& file) {
    return std::unique_ptr<QtPrintSurface>(new QtPrintSurface(Target::pdfFile, gate, file, nullptr));
}

std::unique_ptr<QtPrintSurface> QtPrintSurface::toPdfFolder(const OutputGate& gate, const QString& folder) {
    return std::unique_ptr<QtPrintSurface>(new QtPrintSurface(Target::pdfFolder, gate, folder, nullptr));
}

// For the job 見積, this tries folder/見積.pdf, then 見積_2.pdf, 見積_3.pdf and so on, until a name is
// free.
QString QtPrintSurface::nextPdfPath(const QString& folder) const {
    const QString base = folder + "/" + safeFileName(jobName_);
    QString path = base + ".pdf";
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + "_" + QString::number(n) + ".pdf";
    return path;
}

// writer_ holds a pointer to pdf_, so it is released first. Releasing pdf_ then unlinks the
// temporary file.
void QtPrintSurface::fail(const QString& what, const QString& why) {
    writer_.reset();
    pdf_.reset(); // and with it whatever part of the PDF was written
    printerJob_.reset();
    last_ = {true, utf8(what + "\n" + why), {}};
}

void QtPrintSurface::failOnPrinter(const QString& why) {
    fail(jobName_ + qt(" をプリンタ「") + printerName_ + qt("」で印刷できませんでした。"), why);
}

void QtPrintSurface::failOnPdf(std::error_code error) {
    fail(jobName_ + qt(" の PDF を保存できませんでした: ") + pdfPath_, describe(error));
}

void QtPrintSurface::beginJob(std::string_view name) {
    // A job left open is ended, and reported, before the new one starts.
    if (inJob_)
        endJob();
    inJob_ = true;
    jobName_ = qt(name);
    last_ = {};
    fellBack_ = false;
    printerName_.clear();
    pdfPath_.clear();
    if (target_ == Target::printer)
        beginPrinter();
    else if (target_ == Target::pdfFolder)
        beginPdf(destination_);
    else
        beginPdf({});
}

void QtPrintSurface::beginPrinter() {
    // An empty chosen printer means asking the back end now. If it finds none, the job goes to a
    // PDF in destination_, which here is the fallback folder.
    printerName_ = chosenPrinter_.isEmpty() ? printers_->choose() : chosenPrinter_;
    if (printerName_.isEmpty()) {
        fellBack_ = true;
        beginPdf(destination_);
        return;
    }
    QString whyNot;
    printerJob_ = printers_->start(printerName_, jobName_, whyNot);
    if (printerJob_) {
        beginOn(printerJob_->device(), printerJob_->dotsPerInch());
        // drawing() false means painting did not start on the device, even though the job was
        // made.
        if (!drawing())
            whyNot = qt("プリンタが印刷を受け付けませんでした。");
    }
    if (!drawing())
        failOnPrinter(whyNot);
}

void QtPrintSurface::beginPdf(const QString& folder) {
    // With no folder this is the pdfFile target, whose destination_ is the file itself.
    pdfPath_ = folder.isEmpty() ? destination_ : nextPdfPath(folder);
    const std::string target = QFile::encodeName(pdfPath_).toStdString();
    // Judged before any folder is made for it: no folder of PDFs inside the data either.
    if (const auto refused = gate_.refusal(target)) {
        failOnPdf(refused);
        return;
    }
    if (!folder.isEmpty()) {
        // Only after the gate has agreed, so no folder is ever made where the gate refuses the
        // PDF.
        if (const auto error = createFolders(QFile::encodeName(folder).toStdString())) {
            fail(jobName_ + qt(" の PDF を保存するフォルダを作れませんでした: ") + folder, describe(error));
            return;
        }
    }
    pdf_ = std::make_unique<PrivatePdfFile>();
    // The temporary file gets the permissions meant for the final target.
    if (const auto error = pdf_->create(QFileInfo(pdfPath_).path(), gate_.permissionsFor(target))) {
        failOnPdf(error);
        return;
    }
    writer_ = std::make_unique<QPdfWriter>(pdf_.get());
    writer_->setTitle(jobName_);
    writer_->setCreator("kakutei");
    // A4 portrait at 1200 dpi with no margins; beginOn is given that resolution.
    writer_->setResolution(1200);
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    beginOn(writer_.get(), writer_->resolution());
    if (!drawing())
        failOnPdf(std::make_error_code(std::errc::io_error));
}

void QtPrintSurface::endJob() {
    if (!inJob_)
        return;
    // Cleared before anything else, so a failure below cannot make the destructor end this job
    // again.
    inJob_ = false;
    finish();
    // A job that failed at its start has no printer job or file left to end.
    if (last_.failed)
        return;
    if (printerJob_)
        endPrinter();
    else if (pdf_)
        endPdf();
}

void QtPrintSurface::endPrinter() {
    const QString whyNot = printerJob_->finish();
    const int job = printerJob_->jobId();
    printerJob_.reset();
    if (!whyNot.isEmpty()) {
        failOnPrinter(whyNot);
        return;
    }
    QStringList about;
    if (job > 0)
        about << qt("ジョブ ") + QString::number(job);
    // A page scaled to 0.953 is reported as 95 %.
    if (pageScale() < 1)
        about << qt("印刷できる範囲に合わせて ") + QString::number(qRound(pageScale() * 100)) +
                     qt(" % に縮小");
    const QString said = about.isEmpty() ? QString() : qt("（") + about.join(qt("、")) + qt("）");
    last_ = {false,
             utf8(jobName_ + qt(" をプリンタ「") + printerName_ + qt("」に送りました") + said + qt("。")),
             {}};
}

void QtPrintSurface::endPdf() {
    // The writer goes before the file is completed, because it writes into pdf_.
    writer_.reset();
    std::error_code error = pdf_->complete();
    // A pdfFile target always overwrites its one file. A folder target moves to the next free name
    // each time it meets EEXIST.
    if (!error && target_ == Target::pdfFile) {
        error = pdf_->publish(pdfPath_, true);
    } else if (!error) {
        // Never over a file of the same name that appeared while this one was written.
        while ((error = pdf_->publish(pdfPath_, false)) == std::errc::file_exists)
            pdfPath_ = nextPdfPath(QFileInfo(pdfPath_).path());
    }
    if (error) {
        failOnPdf(error);
        return;
    }
    // Nothing is left to discard: the file now has its final name.
    pdf_.reset();
    const QString saved = jobName_ + qt(" を PDF に保存しました: ") + pdfPath_;
    // The report's third field carries the saved path.
    last_ = {false, utf8(fellBack_ ? qt("プリンタが見つからないため、") + saved : saved), utf8(pdfPath_)};
    written_ << pdfPath_;
}

} // namespace kakutei
