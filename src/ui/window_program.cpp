/*
 * Starts the window program: Qt's dialog texts, the typefaces and the application font are set for
 * Japanese, the year's data folders are made (with a warning if that fails), and the program's
 * windows then run in Qt's event loop.
 */
#include "ui/window_program.h"

#include "core/store_error.h"
#include "ui/own_fonts.h"
#include "ui/program_windows.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdlib>

namespace kakutei {
void setUpJapanese(QApplication& application) {
    // Parented to the application so it lives as long as it; if loading fails, Qt's dialogs keep
    // their built-in texts.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Japanese), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    usePrintingFaces();
    // The list is in order of preference: the first installed family wins, and with none installed
    // Qt's default font stays.
    for (const char* family : {"IPAexGothic", "Noto Sans CJK JP", "IPAGothic"}) {
        if (QFontDatabase::hasFamily(family)) {
            QFont font(family);
            font.setPointSize(10);
            QApplication::setFont(font);
            break;
        }
    }
}

bool displayAvailable() {
    // A variable that is set but empty counts as unset.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    return false;
}

int runWindowProgram(int& argc, char** argv, const std::string& root, bool sample) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("kakutei");
    // Closing the last window does not return from exec; the loop runs until quit or exit is
    // called.
    QApplication::setQuitOnLastWindowClosed(false);
    setUpJapanese(application);

    // The menu opens all the same, but a person must know when nothing can be stored.
    if (const auto error = DataStore(root).ensureFolders(kYearCode))
        QMessageBox::warning(nullptr, QString::fromUtf8("データのフォルダを作れません"),
                             QString::fromUtf8(root + "\n" + describeError(error) +
                                               "\n--root で別のフォルダを指定して下さい。"));
    // Made after the font and translator are set, so its windows are built with them; it lives on
    // the stack until exec returns.
    ProgramWindows program(root, sample);
    return application.exec();
}

} // namespace kakutei
