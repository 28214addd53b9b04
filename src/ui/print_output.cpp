/*
 * Implements PrintOutput on Qt for the command-line commands. Each call first runs startQt, which
 * makes a QApplication only when none exists. The surfaces then come from QtPrintSurface, and the
 * work sheet from writeWorkSheetPdf. Printers are taken from printers_, and machinePrinters falls
 * back to systemPrinters whenever printers_ is empty.
 */
#include "ui/print_output.h"

#include "ui/qt_print_surface.h"
#include "ui/qt_text.h"
#include "ui/work_sheet_pdf.h"

#include <QApplication>

#include <cstdio>

namespace kakutei {
namespace {

class QtPrintOutput : public PrintOutput {
public:
    explicit QtPrintOutput(std::unique_ptr<Printers> printers) : printers_(std::move(printers)) {}

    std::vector<PrinterQueue> printers() override {
        startQt();
        std::vector<PrinterQueue> queues;
        Printers& machine = machinePrinters();
        // Each queue's byDefault is a plain name comparison against what choose() returns.
        const QString byDefault = machine.choose();
        for (const QString& name : machine.available()) {
            const PrinterState state = machine.state(name);
            queues.push_back(
                {utf8(name), name == byDefault, state.accepting, state.stopped, utf8(state.reason)});
        }
        return queues;
    }
    std::unique_ptr<PrintSurface> printer(const OutputGate& gate, const std::string& name) override {
        startQt();
        // Makes sure printers_ is filled before it is moved into the surface. After the move
        // printers_ is empty, so a later printers() call fetches the machine's printers anew.
        machinePrinters();
        auto surface = QtPrintSurface::toPrinter(std::move(printers_), gate, defaultPdfFolder());
        surface->choosePrinter(qt(name));
        return surface;
    }
    std::unique_ptr<PrintSurface> pdfFile(const OutputGate& gate, const std::string& file) override {
        startQt();
        return QtPrintSurface::toPdfFile(gate, qt(file));
    }
    std::unique_ptr<PrintSurface> pdfFolder(const OutputGate& gate, const std::string& folder) override {
        startQt();
        return QtPrintSurface::toPdfFolder(gate, qt(folder));
    }
    std::error_code workSheet(const OutputGate& gate, const Explanation& explanation,
                              const std::string& file) override {
        startQt();
        return writeWorkSheetPdf(gate, explanation, file);
    }

private:
    Printers& machinePrinters() {
        if (!printers_)
            printers_ = systemPrinters();
        return *printers_;
    }
    void startQt() {
        if (QCoreApplication::instance())
            return;
        // Qt's own notes about the session are not the user's business on a command line.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            // Only critical and fatal messages reach stderr; debug, info and warning output is
            // dropped.
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        });
        // offscreen is used only when no platform is named, so no display is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // These are static because QApplication keeps references to argc and argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "kakutei";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }

    std::unique_ptr<Printers> printers_;
    // Owns the application made by startQt, so that application lives as long as this output. It
    // stays null when an application already existed.
    std::unique_ptr<QApplication> application_;
};

} // namespace

std::unique_ptr<PrintOutput> qtPrintOutput() {
    return qtPrintOutput(systemPrinters());
}

std::unique_ptr<PrintOutput> qtPrintOutput(std::unique_ptr<Printers> printers) {
    return std::make_unique<QtPrintOutput>(std::move(printers));
}

} // namespace kakutei
