/*
 * Declares the registration screen's window, a ScreenWindow that keeps the App it was given,
 * reaches its RegistrationScreen through screen(), and builds titled groups and rows of option
 * buttons; the registry calls its refresh() on visible windows after each action.
 */
#pragma once
// The registration screen's window (Form2, "個人の登録").

#include "ui/screen_window.h"

class QBoxLayout;
class QGroupBox;
class QLabel;

namespace kakutei {

class App;
class RegistrationScreen;

class RegistrationWindow : public ScreenWindow {
public:
    RegistrationWindow(App& app, WindowRegistry& registry);
    void refresh() override;

private:
    RegistrationScreen& screen();
    QGroupBox* group(std::string_view title);
    void addOptionRow(QBoxLayout* row, std::size_t count,
                      const std::function<OptionButton&(std::size_t)>& optionAt,
                      const std::function<void(std::size_t)>& switchTo);

    App& app_;
    QLabel* registeredNote_ = nullptr;
};

} // namespace kakutei
