// The update check against a local HTTP server: the query, which answers offer a version, the
// ignored version, the branded name, the download page, and an unreachable server.
#include "ReleaseLog/UpdateCheck.h"
#include "config/AppSettings.h"
#include "gui/Headless.h"
#include "system/Process.h"
#include "testing/LocalHttpServer.h"
#include "tests/ScratchSettings.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

std::string Answer(const std::string& Version) {
  return "<?xml version=\"1.0\"?><updates><product><name>Other</name><version>9.0.0.0</version></product>"
         "<product><name>Morvanta Plandry</name><v>" +
         Version + "</v></product></updates>";
}

class TRecordingLauncher : public sys::ProcessLauncher {
 public:
  std::vector<sys::ProcessRequest> Started;
  sys::ProcessResult Start(const sys::ProcessRequest& R) override {
    Started.push_back(R);
    return {};
  }
};

const char* const Offer = "A newer version of Morvanta Plandry is available. Your current version is 2.1.0.0.";

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemIni().WriteString("Updates", "Server", Server.Host());
    sys::SetLauncher(&Launcher);
  }
  void TearDown() override {
    sys::SetLauncher(nullptr);
    EXPECT_EQ(gui.Report(), "");
  }
  bool Check(const char* Name = "Morvanta Plandry") { return CheckForUpdates(TVersionEx(2, 1, 0, 0), Name, "en"); }
  TScratchSettings Scratch{"updatecheck"};
  testing_support::LocalHttpServer Server;
  TRecordingLauncher Launcher;
  gui::THeadlessDriver gui;
};

}  // namespace

TEST(UpdateQuery, EncodingOfTheValues) {
  const struct {
    const char* Text;
    const char* Encoded;
  } cases[] = {
      {"Morvanta Plandry", "Morvanta+Plandry"},
      {"2.1.0.0", "2.1.0.0"},
      {"a!$'()*-.@_z", "a!$'()*-.@_z"},
      {"a&b=c/d?e#f+g%h~", "a%26b%3dc%2fd%3fe%23f%2bg%25h%7e"},
      {"Wände", "W%e4nde"},  // the ANSI code page's byte
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateQueryEncode(c.Text), c.Encoded) << c.Text;
  EXPECT_EQ(UpdateRequestURL("h:81", "Acme Frames", "2.1.0.0", "de"),
            "http://h:81/updates.xml?name=Acme+Frames&version=2.1.0.0&lang=de");
}

TEST(UpdateAnswer, ProductFoundByPositionAndName) {
  EXPECT_EQ(LatestVersionFromAnswer(Answer("2.2.0.0"), UpdateProductName), "2.2.0.0");
  EXPECT_EQ(LatestVersionFromAnswer(Answer("2.2.0.0"), "morvanta plandry"), "");
  EXPECT_EQ(LatestVersionFromAnswer("<u><p><n>Morvanta Plandry</n></p></u>", UpdateProductName), "");
  EXPECT_EQ(LatestVersionFromAnswer("<u><p>", UpdateProductName), "");
  EXPECT_EQ(LatestVersionFromAnswer("", UpdateProductName), "");
  // No entity from outside is fetched or expanded.
  EXPECT_EQ(LatestVersionFromAnswer("<!DOCTYPE u [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
                                    "<u><p><n>Morvanta Plandry</n><v>&e;</v></p></u>",
                                    UpdateProductName),
            "");
}

TEST_F(UpdateCheckTest, SameOrLowerVersionOffersNothing) {
  for (const char* v : {"2.1.0.0", "2.0.9.9", "", "not a version"}) {
    Server.Answer(200, Answer(v));
    EXPECT_FALSE(Check()) << v;
  }
  Server.Answer(500, Answer("3.0.0.0"));
  EXPECT_FALSE(Check());
  EXPECT_TRUE(Launcher.Started.empty());
}

TEST_F(UpdateCheckTest, NewerVersionAskedIgnoredThenALaterOneAskedAgain) {
  Server.Answer(200, Answer("2.2.0.0"));
  gui.AnswerMessage(Offer, gui::mrIgnore);
  EXPECT_TRUE(Check("Acme Frames"));
  // A branded name is sent, while the answer is searched for the product's own name.
  EXPECT_EQ(Server.Requests().back(), "GET /updates.xml?name=Acme+Frames&version=2.1.0.0&lang=en HTTP/1.1");
  EXPECT_EQ(SystemIni().ReadString("Updates", "Ignore Version", ""), "2.2.0.0");
  EXPECT_FALSE(Check());
  Server.Answer(200, Answer("2.3.0.0"));
  gui.AnswerMessage(Offer, gui::mrNo);
  EXPECT_TRUE(Check());
  EXPECT_TRUE(Launcher.Started.empty());
}

TEST_F(UpdateCheckTest, YesOpensOnlyAWebDownloadPage) {
  Server.Answer(200, Answer("2.2.0.0"));
  SystemIni().WriteString("Updates", "Download Page", "https://example.invalid/download");
  gui.AnswerMessage(Offer, gui::mrYes);
  EXPECT_TRUE(Check());
  ASSERT_EQ(Launcher.Started.size(), 1u);
  EXPECT_EQ(Launcher.Started[0].Program, "xdg-open");
  EXPECT_EQ(Launcher.Started[0].Arguments, std::vector<std::string>{"https://example.invalid/download"});
  SystemIni().WriteString("Updates", "Download Page", "/tmp/run-me.desktop");
  gui.AnswerMessage(Offer, gui::mrYes);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Launcher.Started.size(), 1u);
}

TEST_F(UpdateCheckTest, NoServerOrAnUnreachableOneIsSkippedQuickly) {
  SystemIni().WriteString("Updates", "Server", "");
  EXPECT_FALSE(Check());
  std::string closed;
  {
    testing_support::LocalHttpServer gone;
    closed = gone.Host();
  }
  SystemIni().WriteString("Updates", "Server", closed);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Check());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_TRUE(Server.Requests().empty());
}
