// Every exchange with the maker's servers, byte for byte, against the
// development server on loopback; and every failure leaving the game on its
// defaults.
#include "tests/game/services/net_fixture.h"

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/net/web_picture.h"
#include "engine/render/art.h"
#include "engine/ui/image.h"
#include "game/services/server_hosts.h"

namespace nettest {

using namespace game;

namespace {
// The "clientTime" a record starts with, checked to be local wall-clock milliseconds.
int64_t ClientTime(const std::string& body) {
  // The raw string ends at the colon, so what follows the lead is the number itself. stoll stops
  // at the first character that is no digit: {"clientTime":1700,"level":5 gives 1700.
  const std::string lead = R"({"clientTime":)";
  EXPECT_EQ(body.rfind(lead, 0), 0u) << body;
  int64_t t = std::stoll(body.substr(lead.size()));
  // One minute leaves room for a slow machine but not for a wrong zone: a UTC stamp one hour off
  // local time would differ by 3,600,000.
  EXPECT_LT(std::llabs(t - engine::Device::LocalMilliseconds()), 60000) << "local milliseconds";
  return t;
}
}  // namespace

TEST_F(Net, AStartSendsTheUserNoticeAndTakesTheServedConfiguration) {
  StartGame();
  ASSERT_TRUE(Idle());

  auto notices = Received("/api/user.jsp");
  // Asserted rather than expected, because an empty list must end the test before notices[0] is
  // read.
  ASSERT_EQ(notices.size(), 1u);
  const auto& n = notices[0];
  EXPECT_EQ(n.method, "POST");
  EXPECT_EQ(n.query, "");
  nlohmann::json h = Headers(n);
  EXPECT_EQ(h["access-key"], kAccessKey);
  EXPECT_EQ(h["Accept"], "text/json");
  EXPECT_EQ(h["Content-Type"], "application/json");
  EXPECT_EQ(h["Transfer-Encoding"], "chunked");
  // A chunked body has no length announced up front, so the two headers exclude each other.
  EXPECT_FALSE(h.contains("Content-Length"));
  int64_t t = ClientTime(n.body);
  auto body = nlohmann::json::parse(n.body);
  std::string requestId = body["request_id"];
  // "player-1" has 8 characters, so the last 8 of the id must be the device id.
  EXPECT_EQ(requestId.substr(requestId.size() - 8), "player-1");
  // stoll reads only the leading digits: 1700000000000player-1 gives 1700000000000. The id may be
  // stamped in the same millisecond as clientTime or later, but not before it.
  EXPECT_GE(std::stoll(requestId), t) << "the milliseconds at sending, then the device id";
  // Compared as text and not as parsed JSON, so the order of the members and the absence of spaces
  // count too. The time and the request id change with each run and are therefore taken from the
  // body itself, after the checks above.
  EXPECT_EQ(n.body, R"({"clientTime":)" + std::to_string(t) + R"(,"request_id":")" + requestId +
                        R"(","player_id":"player-1","player_name":"player-1","version":"2.3","platform":"android","country":"DE","timezone":")" +
                        engine::Device::TimeZoneName() + R"("})");

  auto gets = Received("/api/remote_config.jsp");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(gets[0].method, "GET");
  EXPECT_EQ(gets[0].query, "player_id=player-1&environment=RELEASED");
  EXPECT_EQ(Headers(gets[0])["access-key"], kAccessKey);

  EXPECT_EQ(callbacks, 1);
  const DataRemote& d = RemoteConfigManager::Config().data;
  EXPECT_TRUE(d.ShowRateLevel);
  EXPECT_EQ(d.coinAddPush, 200);
  EXPECT_EQ(d.adr_NameGamePush, "Tide Keeper");
  EXPECT_EQ(d.adr_LinkPush, server->Address() + "/store/apps/details?id=com.pinfold.tidekeeper");
  auto stored = engine::Store::Prefs().GetText("sc_remote_config");
  ASSERT_TRUE(stored);
  // What is stored is the parsed configuration written out again, so the comparison is with
  // ToJsonText and not with the text the server sent.
  EXPECT_EQ(*stored, ToJsonText(RemoteConfigManager::Config())) << "the reply is kept for the next start";
  EXPECT_EQ(CC_Interface::current->dataRemote.coinAddPush, 200) << "the facade sees the fresh values";
}

TEST_F(Net, TheServedPacingTakesEffectAndAStartOfflineKeepsIt) {
  Serve("remote_config.json", R"({"code": "0", "msg": "ok", "data": {"Ads_TimeAutoShow": 30, "Ads_IndexShowAds": 3, "Ads_LevelStartAds": 4}})");
  StartGame();
  ASSERT_TRUE(Idle());
  AdsConfig* cfg = AdsConfig::Instance();
  EXPECT_TRUE(cfg->IsAutoShowAds());
  EXPECT_EQ(cfg->timeAutoShowAds, 30);
  EXPECT_EQ(cfg->indexShowAds, 3);

  // A time of 0 switches the automatic ads off, while the index moves from 3 to 2 to show that
  // this reply, and not the one before, is in force.
  Serve("remote_config.json", R"({"code": "0", "data": {"Ads_TimeAutoShow": 0, "Ads_IndexShowAds": 2}})");
  StartGame();
  ASSERT_TRUE(Idle());
  EXPECT_FALSE(AdsConfig::Instance()->IsAutoShowAds()) << "a changed file changes the pacing at the next start";
  EXPECT_EQ(AdsConfig::Instance()->indexShowAds, 2);

  // This start gets no reply, as the callback count of 0 confirms. The built-in index is 1, so a
  // value of 2 can only come from the stored copy.
  StartGame(false);
  rt->RunFrames(3);
  EXPECT_EQ(AdsConfig::Instance()->indexShowAds, 2) << "offline, the last reply stays in force";
  EXPECT_EQ(callbacks, 0);
}

TEST_F(Net, EveryFailureLeavesTheConfigurationInForce) {
  // A second server is started only to learn a port and is gone at the end of the block. The port
  // then has no listener, and a connection to it is refused.
  int closedPort = 0;
  {
    devserver::DevServer gone({data, dir / "gone.sqlite"});
    ASSERT_TRUE(gone.Start(nullptr));
    closedPort = gone.Port();
  }
  struct Case {
    const char* name;
    std::function<void(httplib::Response&)> answer;  // none: the server is down
  } cases[] = {
      {"server down", nullptr},
      {"a 6 s stall", [](httplib::Response& w) {
         // The stall outlasts the 5 s time-out. The body sent afterwards is valid and would turn
         // ShowRateLevel on, so the check below would notice if it were still taken.
         std::this_thread::sleep_for(6s);
         w.set_content(R"({"data": {"ShowRateLevel": true}})", "application/json");
       }},
      {"HTTP 500", [](httplib::Response& w) {
         // The body is a good configuration, which leaves the status as the only reason to refuse
         // it.
         w.status = 500;
         w.set_content(R"({"data": {"ShowRateLevel": true}})", "application/json");
       }},
      {"garbage", [](httplib::Response& w) { w.set_content("\x01\x02 not json at all {{{", "application/json"); }},
      {"\"data\" inside invalid JSON", [](httplib::Response& w) { w.set_content(R"({"data": {"ShowRateLevel": tru)", "application/json"); }},
      {"a reply without the word", [](httplib::Response& w) { w.set_content(R"({"code": "0", "msg": "ok"})", "application/json"); }},
      {"a 10 MB body", [](httplib::Response& w) {
         // 10 << 20 is 10,485,760 characters of padding inside valid JSON, so the size alone has
         // to stop this reply.
         w.set_content(R"({"data": {"ShowRateLevel": true}, "pad": ")" + std::string(10 << 20, 'x') + "\"}", "application/json");
       }},
      {"a redirect to file:", [](httplib::Response& w) { w.set_redirect("file:///etc/passwd"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    callbacks = 0;
    // Without this, a copy stored earlier would be loaded at the start, and the case would no
    // longer show the defaults.
    engine::Store::Prefs().Delete("sc_remote_config");
    server->intercept = [&](const httplib::Request& r, httplib::Response& w) {
      // Returning false leaves a request to the server's normal handling, so only the
      // configuration request is disturbed and the rest of the start goes on as usual.
      if (r.path != "/api/remote_config.jsp") return false;
      c.answer(w);
      return true;
    };
    // A case without an answer sends the game to the closed port instead. The empty function is
    // then not called, because the request does not reach the intercept.
    if (!c.answer) PointAt("http://127.0.0.1:" + std::to_string(closedPort));
    StartGame();
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    // The limit of 10 s lies well above the 5 s time-out, so a stalled request has time to be
    // given up. Counting in the condition gives the number of rounds that ran while the request
    // was pending.
    ASSERT_TRUE(Until([&] {
      ++frames;
      return rt->GetSystem<engine::net::HttpSystem>()->Pending() == 0;
    }, 10s));
    // A few more frames give a callback that comes late the chance to be counted before the check
    // for 0.
    rt->RunFrames(3);
    if (std::string(c.name) == "a 6 s stall") {
      // 4900 ms leaves a little slack below the time-out. A much shorter wait would mean that the
      // request failed for some other reason than the stall.
      EXPECT_GE(std::chrono::steady_clock::now() - start, 4900ms) << "given up after the 5 s time-out";
      EXPECT_GT(frames, 1000) << "the game kept running meanwhile";
    }
    EXPECT_EQ(callbacks, 0);
    const DataRemote& d = RemoteConfigManager::Config().data;
    EXPECT_FALSE(d.ShowRateLevel);
    EXPECT_EQ(d.ShowRateFirst, 4);
    EXPECT_EQ(AdsConfig::Instance()->indexShowAds, 1);
    // The stored copy was deleted before the start, so this text was written during the run: the
    // defaults, with nothing of the refused reply.
    EXPECT_EQ(engine::Store::Prefs().GetText("sc_remote_config"), ToJsonText(RemoteConfigData{})) << "the defaults stay stored";
    // The server-down case moved the game to the closed port, and the cases after it need the real
    // address again.
    PointAt(server->Address());
  }
}

TEST_F(Net, LevelAndAdRecordsArePostedToTheLoggerOneEachInTheirOrder) {
  StartGame();
  ASSERT_TRUE(Idle());
  engine::Log::Capture log;
  LogManager::LogLevel(5, LevelDifficulty::Normal, 37, PassLevelStatus::Fail, "");
  LogManager::LogLevel(6, LevelDifficulty::Normal, 12, PassLevelStatus::Pass, "");
  CC_Interface::current->ShowInterAds("EndGame", 0);
  ASSERT_TRUE(Idle());

  auto records = Received("/");
  // Two levels and one interstitial make three records, each in a request of its own.
  ASSERT_EQ(records.size(), 3u);
  for (const auto& r : records) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.query, std::string("apikey=") + kApiKey);
    nlohmann::json h = Headers(r);
    EXPECT_FALSE(h.contains("access-key")) << "records go without the access key";
    EXPECT_EQ(h["Transfer-Encoding"], "chunked");
    EXPECT_EQ(h["Content-Type"], "application/json");
    EXPECT_EQ(h["Accept"], "text/json");
  }
  // All three records end with these members, including the closing brace of the object.
  auto origin = std::string(R"("country":"DE","version":"2.3","platform":"android"})");
  std::vector<std::string> bodies;
  for (const auto& r : records) bodies.push_back(r.body);
  // The records are found by their content, so the test does not depend on the order in which the
  // requests arrive. The ad record has a "level" member as well, which is why the pattern takes in
  // more than the bare name.
  auto level5 = std::find_if(bodies.begin(), bodies.end(), [](auto& b) { return b.find("\"level\":5,\"difficulty\"") != std::string::npos; });
  auto level6 = std::find_if(bodies.begin(), bodies.end(), [](auto& b) { return b.find("\"level\":6,") != std::string::npos; });
  auto ad = std::find_if(bodies.begin(), bodies.end(), [](auto& b) { return b.find("\"adWhere\"") != std::string::npos; });
  ASSERT_TRUE(level5 != bodies.end() && level6 != bodies.end() && ad != bodies.end());
  // The time is read from the record and put back into the expected text, so every other byte is
  // compared exactly. ClientTime checks it on the way.
  EXPECT_EQ(*level5, R"({"clientTime":)" + std::to_string(ClientTime(*level5)) +
                         R"(,"level":5,"difficulty":"normal","duration":37,"status":"fail","where":"",)" + origin);
  EXPECT_EQ(*level6, R"({"clientTime":)" + std::to_string(ClientTime(*level6)) +
                         R"(,"level":6,"difficulty":"normal","duration":12,"status":"pass","where":"",)" + origin);
  // Values that are not known are still written, as empty strings, so the record keeps its full
  // set of members.
  EXPECT_EQ(*ad, R"({"clientTime":)" + std::to_string(ClientTime(*ad)) +
                     R"(,"sessionId":"","type":"Interstitial","adId":"","adSource":"","adName":"","adWhere":"EndGame","level":1,)" + origin);
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kApiKey), std::string::npos) << "the apikey never reaches the log: " << line;
}

TEST_F(Net, ALoggerAnsweringWithAnErrorCountsAsSentAndTheKeyIsMasked) {
  engine::Log::Capture log;
  // Only a POST to the root gets the 503. The user notice and the configuration request of the
  // start are answered normally.
  server->intercept = [](const httplib::Request& r, httplib::Response& w) {
    if (r.method != "POST" || r.path != "/") return false;
    w.status = 503;
    w.set_content("busy", "text/plain");
    return true;
  };
  StartGame();
  ASSERT_TRUE(Idle());
  LogManager::LogAds(AdsType::RewardedVideo, "HintGame", 3);
  ASSERT_TRUE(Idle());
  // Exactly one request also shows that an error status does not make the game send the record
  // again.
  ASSERT_EQ(Received("/").size(), 1u);
  EXPECT_TRUE(log.Contains("Response-Send: busy ")) << "an HTTP error status still reached the server";
  EXPECT_TRUE(log.Contains("Start Connect With: " + server->Address() + "/?apikey=***"));
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
}

TEST_F(Net, WithoutALoggerOrWithoutNetworkRecordsAreDroppedAndPlayGoesOn) {
  // A key of the wrong form makes the logger address empty, so the request fails inside the game
  // and the server sees nothing. The record still enters LevelRecords, which does not depend on
  // the sending.
  engine::Settings::Set("logger.apiKey", "too-short");
  StartGame();
  ASSERT_TRUE(Idle());
  engine::Log::Capture log;
  LogManager::LogLevel(1, LevelDifficulty::Normal, 3, PassLevelStatus::Pass, "");
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(Received("/").empty());
  EXPECT_TRUE(log.Contains("only http and https")) << "an empty logger address fails as a network error";
  EXPECT_EQ(LogManager::LevelRecords().size(), 1u);
}

TEST_F(Net, TheMoreGamesListFillsTheFacadeWithoutThisGame) {
  StartGame();
  // The pointer is tested first because the condition may run before the object exists.
  ASSERT_TRUE(Until([] { return CC_Sale::current && CC_Sale::current->loaded; }));
  CC_Interface* f = CC_Interface::current;
  std::string s = server->Address();
  // The three lists run in parallel: the same index in links, icons and names means the same game,
  // so their order is checked along with their contents.
  EXPECT_EQ(f->linkApp, (std::vector<std::string>{s + "/store/apps/details?id=com.pinfold.marbledrop",
                                                  s + "/store/apps/details?id=com.pinfold.tidekeeper",
                                                  s + "/store/apps/details?id=com.pinfold.lanternpath"}));
  EXPECT_EQ(f->linkIcon, (std::vector<std::string>{s + "/more_game/icons/marbledrop.png", s + "/more_game/icons/tidekeeper.png",
                                                   s + "/more_game/icons/lanternpath.png"}));
  EXPECT_EQ(f->nameApp, (std::vector<std::string>{"Marble Drop", "Tide Keeper", "Lantern Path"}));
  EXPECT_EQ(Received("/more_game/files/android.xml").size(), 1u) << "loaded once per run";
  ASSERT_TRUE(CC_Ads::Current);
  EXPECT_EQ(CC_Ads::Current->network.games.size(), 3u) << "the house ads advertise them";
  EXPECT_TRUE(CC_Ads::Current->network.IsInterstitialReady());
}

TEST_F(Net, TheIconRotationShowsDownloadedIconsAndABadPictureChangesNothing) {
  StartGame();
  engine::SceneObject* button = rt->CreateObject("MoreGame");
  auto* icon = button->AddComponent<engine::ui::Image>();
  icon->sprite = "ui/icon_more";
  CC_Interface::current->RandomIconMoregame(icon);
  // The "web/" prefix marks a downloaded picture, so the wait ends once the icon no longer shows
  // the built-in "ui/icon_more".
  ASSERT_TRUE(Until([&] { return icon->sprite.rfind("web/", 0) == 0; }));
  EXPECT_TRUE(CC_Interface::current->HasMoreGame()) << "the home's button shows once the list has entries";
  EXPECT_TRUE(engine::ArtLibrary::Get().HasPicture(icon->sprite));
  // The art name is derived from the address, which ties the picture on show to the link the
  // facade currently holds.
  EXPECT_EQ(engine::net::WebPictures::ArtName(CC_Interface::current->UrlIconMoreGame), icon->sprite);

  // a list whose only icon is not a picture: the button keeps what it shows
  Serve("more_game/files/android.xml", "<moregames><app><link>" + server->Address() +
                                           "/store/apps/details?id=com.pinfold.other</link><icon>" + server->Address() +
                                           "/more_game/files/android.xml</icon></app></moregames>");
  StartGame();
  // The button and its image are made again for the new run, as the earlier ones belong to the run
  // before.
  button = rt->CreateObject("MoreGame");
  icon = button->AddComponent<engine::ui::Image>();
  icon->sprite = "ui/icon_more";
  CC_Interface::current->RandomIconMoregame(icon);
  ASSERT_TRUE(Until([] { return CC_Sale::current && CC_Sale::current->loaded; }));
  ASSERT_TRUE(Idle());
  // The list is loaded by now. Six more seconds of play and a second wait give the icon time to be
  // fetched and refused, so an unchanged sprite is a result and not merely an early look.
  rt->RunFor(6);
  ASSERT_TRUE(Idle());
  // The list itself is good and has one entry, so only the picture can be what was turned down.
  EXPECT_EQ(CC_Interface::current->linkApp.size(), 1u);
  EXPECT_EQ(icon->sprite, "ui/icon_more");
}

TEST_F(Net, ABrokenOrMissingListKeepsWhatCameBefore) {
  // Builds elements inside one another: a depth of 2 gives <b><b></b></b>.
  auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) open += "<b>", close += "</b>";
    return open + close;
  };
  struct Case {
    const char* name;
    std::string document;  // empty: the file is missing (404 "Page not found")
    // The entries expected afterwards. In the last case reading ends at the app without an icon,
    // so the complete app behind it is not taken and 1 remains, not 2. The document nested too
    // deep gives 0 although its app has both link and icon, because it is refused as a whole.
    size_t kept;
  } cases[] = {
      {"missing", "", 0},
      {"Page not found", "Page not found", 0},
      {"no apps", "<moregames><game/></moregames>", 0},
      {"not XML", "<moregames><app><link>x", 0},
      {"nested past the limit",
       "<moregames><app><link>https://a.example.test/?id=a</link><icon>https://a.example.test/a.png</icon>" +
           nested(300) + "</app></moregames>",
       0},
      {"an app without an icon", "<moregames><app><link>https://a.example.test/?id=a</link><icon>https://a.example.test/a.png</icon></app>"
                                 "<app><link>https://b.example.test/?id=b</link></app>"
                                 "<app><link>https://c.example.test/?id=c</link><icon>https://c.example.test/c.png</icon></app></moregames>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed each time, so that the "missing" case really finds no file and no document is left
    // over from the case before.
    fs::remove(data / "more_game/files/android.xml");
    if (!c.document.empty()) Serve("more_game/files/android.xml", c.document);
    StartGame();
    rt->RunFor(2.1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(CC_Interface::current->linkApp.size(), c.kept);
    EXPECT_EQ(CC_Interface::current->linkIcon.size(), c.kept) << "the lists stay in step";
    EXPECT_EQ(CC_Ads::Current->network.IsInterstitialReady(), c.kept > 0) << "no list, no interstitial";
  }
}

TEST_F(Net, ThePromotedGameComesFromTheConfigurationAndPaysOnce) {
  StartGame();
  ASSERT_TRUE(Idle());
  rt->RunFor(2.1);
  CC_Push* push = CC_Push::current;
  ASSERT_TRUE(push);
  EXPECT_EQ(push->adr_NameGamePush, "Tide Keeper");
  EXPECT_EQ(push->coinAddPush, 200);
  // The tail of the link from "?id=" on. The same text is the key under which the download is
  // remembered in the preferences, as the check of GetInt shows.
  EXPECT_EQ(push->GetPackageName(), "?id=com.pinfold.tidekeeper");
  EXPECT_FALSE(push->IsGameDownloaded());
  // The result says whether a reward is due, not whether the link was opened: true, then false for
  // the same game, with two opened links after both calls.
  EXPECT_TRUE(push->DownloadGame()) << "the first time the link is followed";
  EXPECT_TRUE(push->IsGameDownloaded());
  EXPECT_EQ(engine::Store::Prefs().GetInt("?id=com.pinfold.tidekeeper"), 1);
  EXPECT_FALSE(push->DownloadGame()) << "no second reward for the same game";
  EXPECT_EQ(CC_Interface::current->openedLinks.size(), 2u) << "the link opens both times";

  auto* icon = rt->CreateObject("PushIcon")->AddComponent<engine::ui::Image>();
  push->CreateIconPush(icon);
  ASSERT_TRUE(Until([&] { return !icon->sprite.empty(); }));
  EXPECT_EQ(icon->sprite, engine::net::WebPictures::ArtName(push->adr_LinkIconPush));

  // The new start has to find the flag in the stored preferences, so a reward cannot be earned
  // again by restarting.
  StartGame();
  rt->RunFor(2.1);
  EXPECT_TRUE(CC_Push::current->IsGameDownloaded()) << "remembered at the next start";
}

TEST_F(Net, WithTheDefaultConfigurationNothingIsPromoted) {
  StartGame(false);
  rt->RunFor(2.1);
  // Here false goes with no opened link at all, unlike the second call for a promoted game, which
  // returns false but still follows its link.
  EXPECT_FALSE(CC_Push::current->DownloadGame());
  EXPECT_FALSE(CC_Push::current->IsGameDownloaded());
  EXPECT_TRUE(CC_Interface::current->openedLinks.empty());
}

TEST_F(Net, HostsAndKeysComeOnlyFromSoundSettings) {
  // A bare name gets https, a closing slash is dropped, and plain http passes for the loopback
  // address but not for a named host. Another scheme or a query gives the empty string, which
  // means no server.
  struct Case {
    const char* host;
    std::string remote;
  } hosts[] = {
      {"config.example.test", "https://config.example.test"},
      {"https://config.example.test/", "https://config.example.test"},
      {"http://127.0.0.1:8765", "http://127.0.0.1:8765"},
      {"http://config.example.test", ""},  // the access key would travel in the clear
      {"file:///etc", ""},
      {"https://config.example.test/?x=1", ""},
  };
  for (const Case& c : hosts) {
    engine::Settings::Set("remote.host", c.host);
    EXPECT_EQ(ServerHosts::RemoteApi(), c.remote) << c.host;
  }
  engine::Settings::Set("logger.host", "logs.example.test");
  // A bare logger host gets https as well, and in addition port 8443 and the key as a query
  // parameter.
  EXPECT_EQ(ServerHosts::LoggerEndpoint(), std::string("https://logs.example.test:8443/?apikey=") + kApiKey);
  EXPECT_EQ(ServerHosts::LoggerEndpointTable().size(), 1u) << "only this game's own entry";
  EXPECT_EQ(ServerHosts::LoggerEndpointTable().count("com.pinfold.game"), 1u);
  // The second key has 32 characters but ends in "!", and the third has only letters and digits
  // but is 33 long, so both the length and the character set are checked.
  for (const char* bad : {"short", "Abcdefghij0123456789KLMNOPqrstu!", "Abcdefghij0123456789KLMNOPqrstuvw"}) {
    engine::Settings::Set("logger.apiKey", bad);
    EXPECT_EQ(ServerHosts::LoggerEndpoint(), "") << bad;
  }
  // Capital letters and a missing set of dashes are refused just like text that is no GUID: only
  // the lower-case form with dashes counts.
  for (const char* bad : {"0F1E2D3C-4B5A-4697-8899-AABBCCDDEEFF", "not-a-guid", "0f1e2d3c4b5a46978899aabbccddeeff"}) {
    engine::Settings::Set("remote.accessKey", bad);
    EXPECT_EQ(ServerHosts::AccessKey(), "") << bad;
  }
}

TEST_F(Net, TheAccessKeyGoesOnlyToTheRemoteApi) {
  StartGame();
  ASSERT_TRUE(Idle());
  // the same server under another name is another origin
  std::string other = "http://localhost:" + std::to_string(server->Port());
  NetComponent::Instance()->Get(other + "/more_game/files/android.xml", nullptr, nullptr);
  NetComponent::Instance()->Get(server->Address() + "/more_game/files/android.xml", nullptr, nullptr);
  ASSERT_TRUE(Idle());
  auto got = Received("/more_game/files/android.xml");
  // At least two, because the game loads the same list on its own and that request may be among
  // them.
  ASSERT_GE(got.size(), 2u);
  int withKey = 0, withoutKey = 0;
  for (const auto& r : got) {
    nlohmann::json h = Headers(r);
    // Both requests reach the same server, so the Host header is what tells which name was used.
    std::string host = h["Host"];
    if (host.rfind("localhost", 0) == 0) {
      EXPECT_FALSE(h.contains("access-key"));
      // Counted so that the check above cannot pass merely because no such request arrived.
      ++withoutKey;
    } else if (h.contains("access-key")) {
      ++withKey;
    }
  }
  EXPECT_EQ(withoutKey, 1);
  EXPECT_GE(withKey, 1);
}

}  // namespace nettest
