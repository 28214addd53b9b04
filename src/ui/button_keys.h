#pragma once
// Function keys for the buttons every data screen shares. The key is shown small in the button's corner
// and in its tooltip; the caption itself stays exactly as it is.

#include <string_view>

class QPushButton;

namespace kakutei {

// Gives the button its key when its caption is one of the shared ones; any other button is left alone.
void giveCommonKey(QPushButton& button, std::string_view caption);
// The same for the main menu's buttons, on the screens' scheme: F5 does (個人呼出), F8 looks at last year
// (前年比較), F9 reads again (表　　示); the screens themselves have the keys F2 to F4, F6, F7, F10 and F11.
void giveMainMenuKey(QPushButton& button, std::string_view caption);

} // namespace kakutei
