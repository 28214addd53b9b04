// The typefaces the printed forms name resolve to the free faces, the brush face from the program's own
// folder: it is there whatever the system's fonts hold.
#include "ui/own_fonts.h"

#include "app/print_command.h"
#include "core/data_store.h"
#include "core/taxpayer_record.h"
#include "ui/print_output.h"

#include "pdf_words.h"
#include "sample_taxpayer.h"
#include "temp_root.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kakutei {
namespace {

TEST(OwnFonts, TheFormsTypefacesResolveToTheFreeFaces) {
    usePrintingFaces();
    EXPECT_THAT(ownFontFamilies(), ::testing::Contains(QString("AoyagiKouzanFontT")));
    const std::pair<const char*, const char*> faces[] = {
        {"HG白洲行草書体", "AoyagiKouzanFontT"}, // carried by the program
        {"MS 明朝", "IPAMincho"},                // from the system's packages
    };
    for (const auto& [named, standIn] : faces)
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(named))).family(), standIn) << named;
}

// Kangxi radicals and the CJK Radicals Supplement. The system's gothic, where the accountant's lines land
// when the brush face is not loaded, draws 士 and the radical ⼠ with one glyph, and Qt's PDF then says the
// radical: the name is found by no search.
bool hasRadical(const std::string& utf8) {
    const auto codePoints = QString::fromStdString(utf8).toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(),
                       [](char32_t c) { return c >= 0x2E80 && c <= 0x2FDF; });
}

// The accountant's name, printed in the brush face, reads back from the PDF as it was typed. Every
// ideograph of the second name but 輔 has a radical twin.
TEST(OwnFonts, TheAccountantsNameReadsBackFromThePdfAsTyped) {
    // Last, as a copy of the program without its font folder prints it.
    for (const bool withBrushFace : {true, false}) {
        if (!withBrushFace)
            QFontDatabase::removeAllApplicationFonts();
        for (const char* name : {"税理士花子", "長谷川大輔"}) {
            SCOPED_TRACE(std::string(name) + (withBrushFace ? "" : " without the brush face"));
            const testing::TempRoot root;
            const testing::TempRoot outputs; // never inside the data folder
            const DataStore store(root.path());
            ASSERT_FALSE(store.ensureFolders(kYearCode));
            TaxpayerRecord record;
            record.personCode = 7;
            record.name = "山田太郎";
            testing::registerWhole(record);
            taxpayerRecordWriter(record).writeTo(store.path(names::taxpayerFile(7)));
            root.writeBytes("所得税/税理士名.txt",
                            testing::sjis("\"" + std::string(name) + "\"\r\n\"\"\r\n\"0312345678\"\r\n"));
            const std::string pdf = outputs.path() + "/page2.pdf";
            const char* argv[] = {"kakutei", "--root", root.path().c_str(), "print", "7", "--page",
                                  "2",       "--pdf",  pdf.c_str()};
            std::ostringstream out, err;
            EXPECT_EQ(runPrintCommand(parseCommandLine(static_cast<int>(std::size(argv)), argv),
                                      *qtPrintOutput(), out, err),
                      0)
                << err.str();

            const auto words = testing::pdfWords(pdf, 1);
            EXPECT_TRUE(testing::hasWord(words, name));
            std::vector<std::string> withRadicals;
            for (const testing::Word& word : words)
                if (hasRadical(word.text))
                    withRadicals.push_back(word.text);
            EXPECT_THAT(withRadicals, ::testing::IsEmpty());
        }
    }
}

} // namespace
} // namespace kakutei
