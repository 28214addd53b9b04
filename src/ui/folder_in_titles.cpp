/*
 * An application-wide event filter that appends " — mark" to the title of each top-level window
 * that is not a dialog. It marks the windows already open when it is built, then every window
 * whose title changes; the destructor removes the filter.
 */
#include "ui/folder_in_titles.h"

#include "ui/qt_text.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace kakutei {

FolderInTitles::FolderInTitles(const std::string& mark, QObject* parent)
    : QObject(parent), suffix_(qt(" — " + mark)) {
    for (QWidget* window : QApplication::topLevelWidgets())
        this->mark(window);
    qApp->installEventFilter(this);
}

FolderInTitles::~FolderInTitles() {
    qApp->removeEventFilter(this);
}

bool FolderInTitles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange && watched->isWidgetType())
        mark(static_cast<QWidget*>(watched));
    // Returns false so that every event still reaches its target.
    return false;
}

// Setting the title raises the change again, which then finds the mark in place.
void FolderInTitles::mark(QWidget* window) const {
    // Child widgets and every QDialog subclass are skipped.
    if (!window->isWindow() || qobject_cast<QDialog*>(window))
        return;
    const QString title = window->windowTitle();
    // An empty title stays empty. The endsWith check stops the loop of change events and keeps the
    // mark from being added twice.
    if (!title.isEmpty() && !title.endsWith(suffix_))
        window->setWindowTitle(title + suffix_);
}

} // namespace kakutei
