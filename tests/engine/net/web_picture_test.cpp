// Pictures from the web: decoded and checked before they become art, fetched
// once per address, and nothing but a real picture of a sane size is taken.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/net/web_picture.h"
#include "engine/render/art.h"
#include "engine/render/picture.h"
#include "loopback_server.h"

using namespace engine;
using namespace engine::net;
using namespace std::chrono_literals;

namespace {

// Takes pictures from raw bytes through the decoder, into the art library and in from a local web
// server. Real data comes from one icon read at start-up and a JPEG encoded on the spot; the rest
// is made-up bytes that must be refused with a fitting message. The art library is one object for
// the whole process and keeps added pictures even through Clear, so a name used by one test stays
// taken for the tests after it. Web requests answer with an art name, or with an empty one for no
// picture, and need frames to run while the server works on its own thread.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file that cannot be opened gives an empty string here, and the first decode assertion then
// fails.
const std::string kIcon = ReadFile(PINFOLD_SOURCE_DIR "/tools/devserver/data/more_game/icons/marbledrop.png");

// A PNG signature and header that claim a picture of w x h, and nothing more.
std::string PngHeader(uint32_t w, uint32_t h) {
  // The lengths are given because the text holds zero bytes; without them the second string would
  // end at its first character.
  std::string b = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
  // Writes both numbers with the highest byte first, as PNG wants: 100000 becomes 00 01 86 A0.
  for (uint32_t v : {w, h})
    for (int shift : {24, 16, 8, 0}) b += static_cast<char>((v >> shift) & 0xFF);
  return b + std::string("\x08\x06\0\0\0", 5);
}

// Encodes a plain red picture in memory, so the JPEG path is tested without a second file on disk.
std::string Jpeg(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  // A fixed megabyte that the encoder writes into; it does not grow, so a much larger picture
  // would need more.
  std::vector<char> buffer(1 << 20);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 keeps the stream open after saving, because its position is read next to learn how many
  // bytes were written.
  IMG_SaveJPG_RW(s, rw, 0, 90);
  std::string out(buffer.data(), static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

TEST(Picture, OnlyRealPicturesOfASaneSizeDecode) {
  Image img;
  std::string error;
  ASSERT_TRUE(DecodePicture(kIcon, img, &error)) << error;
  EXPECT_EQ(img.width, 128);
  EXPECT_EQ(img.height, 128);
  // Four bytes a pixel, so 65536 for the icon.
  EXPECT_EQ(img.rgba.size(), 128u * 128 * 4);
  ASSERT_TRUE(DecodePicture(Jpeg(40, 30), img, &error)) << error;
  EXPECT_EQ(img.width, 40);
  EXPECT_EQ(img.height, 30);
  // JPEG is lossy, so the red of 200 may come back slightly changed.
  EXPECT_NEAR(img.rgba[0], 200, 8);

  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"text", "<html>Page not found</html>", "not a PNG or JPEG"},
      {"empty", "", "not a PNG or JPEG"},
      {"an SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>", "not a PNG or JPEG"},
      {"a huge claimed size", PngHeader(100000, 100000), "beyond 2048"},
      {"a zero size", PngHeader(0, 16), "beyond"},
      {"a header and no pixels", PngHeader(64, 64), "does not decode"},
      {"a cut-off file", kIcon.substr(0, kIcon.size() / 2), "does not decode"},
      {"a JPEG start alone", std::string("\xFF\xD8\xFF", 3), "not a PNG or JPEG"},
      // found by fuzzing: a JPEG start with an SVG after it went to the SVG reader, at the size the SVG asks
      {"a JPEG start holding an SVG",
       std::string("\xff\xd8\xff\x01\xff\x01\xff\xc0\xff\xd8\xff\x01\xff\x01\xff\x01", 16) +
           "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' height='64'/></svg>",
       "does not decode"},
      // found by fuzzing: the decoder reads on past the end of this one for ever
      {"a chunk longer than the file",
       std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x80\0\0\0\x80\x08\x06\0\0\0\xc3\x3e\x61\xcb"
                   "\0\0\x32\x06" "bKGD\0\xff\0\xff\0\xff\xa0\xbd\xa7\x93\0\0\x0eIDAT", 58),
       "chunk beyond its end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise a message left by the case before could satisfy the check of this one.
    error.clear();
    EXPECT_FALSE(DecodePicture(c.bytes, img, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(Picture, AnAddedPictureIsArtOfItsSize) {
  Image red;
  red.width = 4;
  red.height = 2;
  red.rgba.assign(4 * 2 * 4, 0);
  // Sets red and alpha and leaves green and blue at 0, which makes every pixel opaque red.
  for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
  ASSERT_TRUE(ArtLibrary::Get().AddPicture("test/red", red, {0, 0}));
  EXPECT_FALSE(ArtLibrary::Get().AddPicture("test/red", red)) << "a name keeps its first picture";
  Vec2 size, pivot;
  ASSERT_TRUE(ArtLibrary::Get().Info("test/red", &size, &pivot));
  // One pixel counts as one SVG unit, so the size in world units times the scale gives back the 4
  // pixels.
  EXPECT_FLOAT_EQ(size.x * kSvgUnitsPerWorldUnit, 4);
  EXPECT_FLOAT_EQ(size.y * kSvgUnitsPerWorldUnit, 2);
  EXPECT_EQ(pivot.x, 0);
  Image scaled;
  ASSERT_TRUE(ArtLibrary::Get().RasteriseSized("test/red", 8, 4, scaled));
  EXPECT_EQ(scaled.width, 8);
  // Row 2, column 3 of the 8 x 4 result: (2 * 8 + 3) * 4 = 76 is the red byte of that pixel, and 3
  // further on is its alpha.
  EXPECT_EQ(scaled.rgba[(2 * 8 + 3) * 4 + 0], 255);
  EXPECT_EQ(scaled.rgba[(2 * 8 + 3) * 4 + 3], 255);
  ArtLibrary::Get().Clear();
  EXPECT_TRUE(ArtLibrary::Get().Has("test/red")) << "pictures are not asset files";
}

class WebPicture : public ::testing::Test {
 protected:
  // Atomic because the handler counts on the server's thread while the test reads on its own.
  std::atomic<int> iconFetches{0};
  LoopbackServer server{[this](httplib::Server& s) {
    s.Get("/icon.png", [this](const httplib::Request&, httplib::Response& w) {
      ++iconFetches;
      w.set_content(kIcon, "image/png");
    });
    // Sent as image/png although it is a web page: the bytes decide, not the content type.
    s.Get("/not-a-picture.png", [](const httplib::Request&, httplib::Response& w) { w.set_content("<html>hello</html>", "image/png"); });
    s.Get("/huge.png", [](const httplib::Request&, httplib::Response& w) { w.set_content(PngHeader(30000, 30000) + std::string(1000, '\0'), "image/png"); });
    // Begins with a whole valid icon, so it is the 5 MB of zeros after it that must get it
    // refused.
    s.Get("/long.png", [](const httplib::Request&, httplib::Response& w) { w.set_content(kIcon + std::string(5 << 20, '\0'), "image/png"); });
  }};
  Runtime rt;
  HttpSystem& http = HttpSystem::Install(rt);

  std::string Fetch(const std::string& url) {
    // Differs from the empty string, which is a real answer meaning no picture.
    std::string art = "(pending)";
    WebPictures::Request(url, [&](const std::string& a) { art = a; });
    for (int i = 0; i < 3000 && art == "(pending)"; ++i) {
      rt.Frame(Runtime::kHeadlessFrame);
      std::this_thread::sleep_for(1ms);
    }
    return art;
  }
};

// The second request is made before any frame has run, so the first cannot have finished. Both
// share one fetch and both callbacks are called; a third request later does not reach the server
// either.
TEST_F(WebPicture, APictureIsFetchedOnceAndBecomesArt) {
  std::string url = server.Url("/icon.png");
  std::string first, second;
  WebPictures::Request(url, [&](const std::string& a) { first = a; });
  WebPictures::Request(url, [&](const std::string& a) { second = a; });
  for (int i = 0; i < 3000 && second.empty(); ++i) {
    rt.Frame(Runtime::kHeadlessFrame);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(first, WebPictures::ArtName(url));
  EXPECT_EQ(second, first);
  EXPECT_EQ(Fetch(url), first) << "answered from memory";
  EXPECT_EQ(iconFetches.load(), 1);
  Vec2 size;
  ASSERT_TRUE(ArtLibrary::Get().Info(first, &size, nullptr));
  EXPECT_FLOAT_EQ(size.x * kSvgUnitsPerWorldUnit, 128);
}

TEST_F(WebPicture, AnythingButAPictureGivesNone) {
  // The server has no route for the last path, so that one fails as a 404 and not in the decoder.
  for (const char* path : {"/not-a-picture.png", "/huge.png", "/long.png", "/missing.png"}) {
    SCOPED_TRACE(path);
    std::string url = server.Url(path);
    EXPECT_EQ(Fetch(url), "");
    EXPECT_FALSE(ArtLibrary::Get().HasPicture(WebPictures::ArtName(url)));
  }
  EXPECT_EQ(Fetch("file:///etc/passwd"), "");
  // This runtime has no HttpSystem installed. The answer comes inside Request, before any frame,
  // although the server is up and has the icon.
  Runtime offline;
  std::string art = "(pending)";
  WebPictures::Request(server.Url("/icon.png"), [&](const std::string& a) { art = a; });
  EXPECT_EQ(art, "") << "a run without network answers at once";
}
