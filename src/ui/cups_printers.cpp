/*
 * Implements Printers on top of the CUPS client library. start first asks the CUPS server about
 * the queue through lookAt and refuses, with a reason, when the queue is unknown, not accepting
 * jobs, or stopped; otherwise it returns a CupsPrinterJob. The caller draws on that job's device,
 * a QPdfWriter writing into an in-memory QBuffer, and then calls finish. finish creates a CUPS job
 * with the queue's paper as its media, sends the whole PDF as one document, and either records the
 * job number or cancels the job and returns the reason. choose and available read the destination
 * list, and state reuses lookAt.
 */
#include "ui/cups_printers.h"

#include "ui/qt_text.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include <cups/cups.h>

namespace kakutei {
namespace {

// CUPS takes a queue's name without the instance ("LBP/draft" prints on "LBP").
QByteArray queueName(const QString& printer) {
    // section('/', 0, 0) keeps the text before the first slash; a name without a slash comes back
    // whole.
    return printer.section('/', 0, 0).toUtf8();
}

QString lastCupsError() {
    // CUPS keeps the last error per thread, so this must be read right after the failing call,
    // before another CUPS call replaces it.
    return QString::fromUtf8(cupsLastErrorString());
}

// A job drawn into a PDF in memory, laid out as the queue lays out its paper, and handed to the queue whole
// once drawn: nothing of the return is written to a spool file of ours.
class CupsPrinterJob : public PrinterJob {
public:
    // Members are initialised in declaration order, so pdf_ exists before writer_ is handed its
    // address.
    CupsPrinterJob(const QString& printer, const QString& jobName)
        : printer_(printer), jobName_(jobName), writer_(&pdf_) {
        // The paper and the area the printer reaches, as its driver describes them. Positions are measured
        // from the corner of that area, so its margins are the page's; where it reaches the whole sheet, from
        // the sheet's corner.
        QPrinter probe(QPrinter::HighResolution);
        // The QPrinter is only a probe to read the driver's page layout; it never prints.
        probe.setPrinterName(printer);
        QPageLayout layout = probe.pageLayout();
        // With the margins set to the minimum, the origin of drawing is the corner of the
        // printable area.
        layout.setMargins(layout.minimumMargins());
        // The page size key is kept so that finish can ask the queue for the same paper as the
        // "media" option.
        media_ = layout.pageSize().key().toUtf8();
        // The buffer must be open for writing before the writer starts putting out the PDF.
        pdf_.open(QIODevice::WriteOnly);
        writer_.setTitle(jobName);
        writer_.setCreator("kakutei");
        // Drawing happens at 1200 dots per inch; dotsPerInch reports this, so callers can scale
        // their positions to it.
        writer_.setResolution(1200);
        writer_.setPageLayout(layout);
    }
    QPaintDevice* device() override { return &writer_; }
    double dotsPerInch() const override { return writer_.resolution(); }
    // Zero until finish succeeds, which is also the value cupsCreateJob returns on failure.
    int jobId() const override { return jobId_; }

    QString finish() override {
        // finish expects drawing to be over, since the writer completes the PDF when its painter
        // ends. Closing the QBuffer keeps its data, which is read below.
        pdf_.close();
        const QByteArray queue = queueName(printer_);
        const QByteArray title = jobName_.toUtf8();
        cups_option_t* options = nullptr;
        // cupsAddOption returns the new option count, here 1, and allocates the list that
        // cupsFreeOptions releases once the job is created.
        const int optionCount = cupsAddOption("media", media_.constData(), 0, &options);
        const int job =
            cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), optionCount, options);
        cupsFreeOptions(optionCount, options);
        if (job == 0)
            return refused();
        const QByteArray& bytes = pdf_.data();
        // The && short-circuits: if the document cannot be started, nothing is written, but
        // cupsFinishDocument is still called below to close the request.
        const bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(),
                                            CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
                          cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(),
                                               static_cast<size_t>(bytes.size())) == HTTP_STATUS_CONTINUE;
        const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) == IPP_STATUS_OK;
        // The reason is taken before cancelling, because cupsCancelJob2 would replace CUPS's last
        // error.
        if (!sent || !finished) {
            const QString why = refused();
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
            return why;
        }
        // The job number is stored only on success; an empty return string tells the caller the
        // queue took the job.
        jobId_ = job;
        return {};
    }

private:
    // Static, and it reads CUPS's last error at the moment it is called, so it must come right
    // after the failing call.
    static QString refused() {
        return qt("印刷の仕組み（CUPS）がジョブを受け取りませんでした（") + lastCupsError() + qt("）。");
    }

    QString printer_;
    QString jobName_;
    QBuffer pdf_;
    QPdfWriter writer_;
    QByteArray media_;
    int jobId_ = 0;
};

// What a queue says of itself now; found false when CUPS knows no such queue.
struct QueueLook {
    bool found = false;
    // Left at PrinterState's defaults for any attribute the server does not return.
    PrinterState state;
};

QueueLook lookAt(const QString& printer) {
    QueueLook look;
    const QByteArray queue = queueName(printer);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kAsked[] = {"printer-is-accepting-jobs", "printer-state",
                                         "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAsked)), nullptr, kAsked);
    // cupsDoRequest frees the request itself, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // Status codes up to IPP_STATUS_OK_EVENTS_COMPLETE are the successful ones. Any other status,
    // or no response at all, leaves found false.
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        look.found = true;
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
            look.state.accepting = ippGetBoolean(a, 0) != 0;
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
            look.state.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            look.state.reason = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    }
    ippDelete(response);
    return look;
}

// An empty reason gives "what。"; a reason gives "what（reason）。".
QString withReason(const char* what, const QString& reason) {
    return reason.isEmpty() ? qt(what) + qt("。") : qt(what) + qt("（") + reason + qt("）。");
}

class CupsPrinters : public Printers {
public:
    QString choose() override {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QString chosen;
        // With a null name, cupsGetDest returns the default destination. Without one, the first
        // destination is used, and with none at all the result is an empty string.
        if (const cups_dest_t* byDefault = cupsGetDest(nullptr, nullptr, count, dests))
            chosen = QString::fromUtf8(byDefault->name);
        else if (count > 0)
            chosen = QString::fromUtf8(dests[0].name);
        cupsFreeDests(count, dests);
        return chosen;
    }
    QStringList available() override {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            QString name = QString::fromUtf8(dests[i].name);
            // The instance is added after a slash, the form queueName strips off again when
            // talking to CUPS.
            if (dests[i].instance)
                name += '/' + QString::fromUtf8(dests[i].instance);
            names << name;
        }
        cupsFreeDests(count, dests);
        return names;
    }
    PrinterState state(const QString& printer) override { return lookAt(printer).state; }

    std::unique_ptr<PrinterJob> start(const QString& printer, const QString& jobName,
                                      QString& whyNot) override {
        // The checks run in this order (unknown, not accepting, stopped), and the first that fails
        // gives the reason.
        const QueueLook look = lookAt(printer);
        if (!look.found) {
            whyNot = qt("プリンタが見つかりません（外されたか、名前が変わりました）。");
            return nullptr;
        }
        if (!look.state.accepting) {
            whyNot = withReason("プリンタがジョブを受け付けない設定になっています", look.state.reason);
            return nullptr;
        }
        if (look.state.stopped) {
            whyNot = withReason("プリンタが停止しています", look.state.reason);
            return nullptr;
        }
        return std::make_unique<CupsPrinterJob>(printer, jobName);
    }
};

} // namespace

// Each call returns a new, independent instance; the class keeps no state between calls.
std::unique_ptr<Printers> cupsPrinters() {
    return std::make_unique<CupsPrinters>();
}

} // namespace kakutei
