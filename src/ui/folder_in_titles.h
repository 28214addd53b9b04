#pragma once
// Puts the data folder's mark after the title of every window of the program, whoever sets the title and
// whenever: a window made later, or one that names a new client, needs nothing of its own for it. Message
// boxes and file dialogs keep their own titles.

#include <QObject>
#include <QString>

#include <string>

namespace kakutei {

class FolderInTitles : public QObject {
public:
    // Watches every window of the application from now on, and marks those there already.
    explicit FolderInTitles(const std::string& mark, QObject* parent = nullptr);
    ~FolderInTitles() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mark(QWidget* window) const;
    QString suffix_;
};

} // namespace kakutei
