#pragma once
// How every window says which data it shows: an office may open its shared folder, a stick and the sample
// on the same desk, and a figure typed into the wrong one is a figure lost.

#include <string>
#include <string_view>

namespace kakutei {

inline constexpr std::string_view kSampleDataMark = "見本データ";
// The longest folder a title shows whole, in characters: beyond it the end, which tells folders apart.
inline constexpr std::size_t kLongestShownFolder = 40;

// "データ ~/所得税データ" for the data below `root`, the home folder shortened to "~" and a long path cut
// from the front ("…" and its last characters); "見本データ（…）" for the sample.
std::string dataFolderMark(std::string_view root, std::string_view home, bool sample);

// What the main menu says over its buttons while the sample is open.
std::string sampleBanner(std::string_view root, std::string_view home);

} // namespace kakutei
