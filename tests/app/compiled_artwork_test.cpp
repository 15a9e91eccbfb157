#include "app/resources.h"

#include <QImage>
#include <gtest/gtest.h>

namespace lotto {
namespace {

// The compiled-in pictures are the resource files themselves, pixel for pixel: repainting the
// artwork changes both.
TEST(CompiledArtworkTest, CompiledInPicturesAreTheResourceFiles)
{
    const auto same = [](QImage compiled, QImage file) {
        compiled = compiled.convertToFormat(QImage::Format_ARGB32);
        file = file.convertToFormat(QImage::Format_ARGB32);
        return !compiled.isNull() && compiled == file;
    };
    EXPECT_TRUE(same(iconImage(), QImage(iconPath())));
    EXPECT_TRUE(same(bitmapImage(), QImage(bitmapPath())));
    EXPECT_EQ(bitmapImage().size(), QSize(149, 170));
}

} // namespace
} // namespace lotto
