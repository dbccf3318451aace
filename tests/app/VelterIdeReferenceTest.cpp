// The example painted by the program, compared with committed pictures of it. After an intended
// change of the drawing, `make references` (VELTER_RENEW_REFERENCES=1) writes the fresh pictures
// over the committed ones; review them before committing.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <QImage>

#include "VelterIdeRun.h"
#include "support/PictureDifference.h"
#include "support/TempFolder.h"

namespace {

// Text is drawn with the font the deps script installs, so renders match closely; a channel may
// still differ by this much (antialiasing), and this share of the pixels by more.
constexpr int ChannelTolerance = 16;
constexpr double OutlierShare = 0.001;

TEST(TVelterIdeReference, TheExampleLooksAsItsReferencePictures) {
    const bool Renew = std::getenv("VELTER_RENEW_REFERENCES") != nullptr;
    TTempFolder Folder;
    for (const std::string Zoom : {"1", "0.5", "1.5"}) {
        const std::string Name = "Filters-zoom" + Zoom + ".png";
        const std::string Fresh = Folder.PathOf(Name);
        const std::string Reference = std::string(VELTER_REFERENCE) + "/" + Name;
        const TRun Run =
            RunIde("--headless " + ExampleModule() + " --png " + Quoted(Fresh) + " --zoom " + Zoom);
        ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
        // Every link found its route: none is left drawn faint.
        EXPECT_EQ(Run.Output.find("drawn faint"), std::string::npos) << Run.Output;
        if (Renew) {
            std::filesystem::copy_file(Fresh, Reference, std::filesystem::copy_options::overwrite_existing);
            continue;
        }
        const QImage Expected(QString::fromStdString(Reference));
        const QImage Actual(QString::fromStdString(Fresh));
        ASSERT_FALSE(Expected.isNull()) << Reference << " is missing: make references writes it";
        ASSERT_EQ(Actual.size(), Expected.size()) << Name;
        const TPictureDifference Difference = ComparePictures(Expected, Actual, ChannelTolerance);
        const qsizetype Allowed = static_cast<qsizetype>(OutlierShare * Expected.width() * Expected.height());
        if (Difference.Outliers <= Allowed) continue;
        // Kept for a look: where the fresh picture differs.
        const std::filesystem::path Kept = std::filesystem::temp_directory_path() / ("velter-diff-" + Name);
        Difference.Picture.save(QString::fromStdString(Kept.string()));
        std::filesystem::copy_file(Fresh, Kept.string() + ".fresh.png",
                                   std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << Name << ": " << Difference.Outliers << " pixels differ by more than "
                      << ChannelTolerance << " (at most " << Allowed << " may); see " << Kept.string();
    }
}

}  // namespace
