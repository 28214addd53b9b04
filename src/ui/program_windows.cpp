/*
 * Builds the running window program on one data root. Store, interface, app and windows come up
 * first through member order, and the printer surface is made from the store's output gate. The
 * printing screen is then given that surface, the main window is created, titles are marked with
 * the data folder, and the main menu is shown with its first input focused.
 */
#include "ui/program_windows.h"

#include "shell/data_folder_mark.h"
#include "ui/main_menu_window.h"
#include "ui/printing_window.h"
#include "ui/qt_print_surface.h"
#include "ui/qt_text.h"
#include "ui/qt_user_interface.h"

#include <QDir>
#include <QWidget>

namespace kakutei {

ProgramWindows::ProgramWindows(const std::string& root, bool sample)
    : store(root), printer(QtPrintSurface::toPrinter(ui, OutputGate(store), defaultPdfFolder())) {
    // The hand-over is skipped where the printing screen's window is not a PrintingWindow.
    if (auto* printing = dynamic_cast<PrintingWindow*>(windows.window(ScreenId::printing)))
        printing->usePrinter(printer.get());
    app.start();
    windows.createMainWindow();
    const std::string home = utf8(QDir::homePath());
    folderInTitles = std::make_unique<FolderInTitles>(dataFolderMark(root, home, sample));
    if (sample)
        if (auto* menu = dynamic_cast<MainMenuWindow*>(windows.window(ScreenId::mainMenu)))
            menu->showBanner(sampleBanner(root, home));
    windows.window(ScreenId::mainMenu)->show();
    focusFirstInput(*windows.window(ScreenId::mainMenu));
}

} // namespace kakutei
