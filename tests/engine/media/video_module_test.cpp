/*
 * Checks how the video decoder is loaded at run time from a shared library. One test opens the
 * real module and decodes a clip with it. The other offers files that cannot serve and checks that
 * each is refused with a message naming the file and the reason.
 */
#include "engine/media/video_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/local_server.h"

namespace {

// The tests run from the source folder: the module is found beside the
// test binary, not in the working folder.
TEST(VideoModule, TheModuleBesideTheExecutableDecodesAClip) {
  auto module = engine::openModuleBeside<engine::VideoModule>(engine::kVideoModule);
  ASSERT_TRUE(module) << module.error();

  engine::CancelToken cancel;
  auto clip = engine::decodeVideo(testing_support::assetBytes("videos/promo.mp4"), engine::VideoLimits{}, cancel);
  ASSERT_TRUE(clip) << clip.error();
  EXPECT_FALSE(clip->frames.empty());
  // A frame holds four elements per pixel, so 640 by 360 would be 921600. Casting the width first
  // makes the whole product a size_t.
  EXPECT_EQ(clip->frames.front().size(), size_t(clip->width) * clip->height * 4);
}

TEST(VideoModule, AModuleThatCannotServeIsRefusedSayingWhy) {
  // The unnamed stream closes at the end of its statement, so the text is on disk before a row
  // tries to load it.
  const std::string notALibrary = testing::TempDir() + "/rooster_video_text.so";
  std::ofstream(notALibrary) << "not a shared object\n";
  struct Case {
    const char* what;
    std::string path;
    std::string says;
  };
  const std::string missing = testing::TempDir() + "/no-such-folder/rooster_video.so";
  // The rows fail at different points: the file does not load, it loads but lacks the expected
  // symbol, its version differs, or its version matches and only the layout of the shared types
  // differs.
  const Case cases[] = {
      {"missing", missing, "the video module cannot be loaded (" + missing},
      {"not a library", notALibrary, "the video module cannot be loaded (" + notALibrary},
      {"another library", "libm.so.6", "libm.so.6 is not the video module (no rooster_video_module)"},
      {"another version", STALE_VIDEO_MODULE,
       std::string(STALE_VIDEO_MODULE) + " is a video module of another build (version 1, expected 2)"},
      {"another layout", STALE_LAYOUT_VIDEO_MODULE,
       std::string(STALE_LAYOUT_VIDEO_MODULE) +
           " is a video module of another build (version 2, but the types it passes are laid out otherwise)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto module = engine::openModuleTable<engine::VideoModule>(c.path, engine::kVideoModule);
    // Stops on a module that was accepted, since there would be no error to read below.
    ASSERT_FALSE(module);
    // Looks for a part of the message only, because in the first two rows more text follows the
    // path.
    EXPECT_NE(module.error().find(c.says), std::string::npos) << module.error();
  }
}

}  // namespace
