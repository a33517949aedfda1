// Message boxes, choosers, clipboard and the profile store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/sys/test_dir.h"
#include "platform/win/win.h"

using namespace platform::win;

struct BoxCase {
  const char* name;
  UINT type;
  std::vector<int> queued;
  int answer;
};
class BoxAnswers : public ::testing::TestWithParam<BoxCase> {};

// Headless a box never waits: it is answered from the queue, by default
// with its first button; an answer the box has no button for is passed over.
TEST_P(BoxAnswers, AnsweredAtOnceAndRecorded) {
  const BoxCase& c = GetParam();
  for (int a : c.queued) QueueMessageBoxAnswer(a);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(0, "Disk full", "Error", c.type), c.answer);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Disk full"), std::string::npos);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].caption, "Error");
  EXPECT_EQ(MessageBoxes()[0].icon, c.type & MB_ICONMASK);
  EXPECT_EQ(MessageBoxes()[0].modality, c.type & MB_MODEMASK);
  EXPECT_EQ(MessageBoxes()[0].answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxAnswers,
    ::testing::Values(BoxCase{"ok_default", MB_OK | MB_ICONERROR | MB_TASKMODAL, {}, IDOK},
                      BoxCase{"yes_no_default_yes", MB_YESNO | MB_ICONQUESTION, {}, IDYES},
                      BoxCase{"queued_no", MB_YESNO, {IDNO}, IDNO},
                      BoxCase{"queued_cancel_on_ok_box", MB_OK | MB_ICONWARNING, {IDCANCEL}, IDOK},
                      BoxCase{"queued_cancel", MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL, {IDCANCEL}, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinChoosers, AnsweredFromTheirQueuesElseCancelled) {
  platform::sys::testing::TestDir tmp;
  const std::string dir = tmp.path();
  std::ofstream(dir + "/run.jnl") << "x";
  OPENFILENAME ofn;
  ofn.lpstrTitle = "Command Input File";
  ofn.Flags = OFN_FILEMUSTEXIST;
  ofn.lpstrDefExt = "jnl";
  EXPECT_FALSE(GetOpenFileName(&ofn));  // nothing queued: Cancel
  EXPECT_EQ(ofn.nFileOffset, 0);
  QueueFileAnswer(dir + "/missing.jnl");  // must exist: refused
  EXPECT_FALSE(GetOpenFileName(&ofn));
  QueueFileAnswer(dir + "/run.jnl");
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(ofn.lpstrFile, dir + "/run.jnl");
  EXPECT_EQ(ofn.nFileOffset, static_cast<int>(dir.size()) + 1);
  EXPECT_EQ(ofn.nFileExtension, static_cast<int>(dir.size()) + 5);
  QueueFileAnswer(dir + "/newfile");  // a save takes the default extension
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(ofn.lpstrFile, dir + "/newfile.jnl");
  BROWSEINFO bi;
  bi.lpszTitle = "Folder";
  EXPECT_EQ(SHBrowseForFolder(bi), std::nullopt);
  QueueFolderAnswer(dir);
  EXPECT_EQ(SHBrowseForFolder(bi), std::optional<std::string>(dir));
  ASSERT_EQ(Choosers().size(), 6u);
  EXPECT_EQ(Choosers()[0].title, "Command Input File");
  EXPECT_EQ(Choosers()[5].kind, 'D');
}

// The printer choice is kept in the program's own profile file; nothing of
// the system is written.
TEST(WinProfile, PrinterChoiceGoesToTheProgramsOwnFile) {
  platform::sys::testing::TestDir tmp;
  const std::string dir = tmp.path();
  const std::string ini = dir + "/program.ini";
  std::ofstream(ini) << "[other]\nkey=kept\n";
  SetProfileFile(ini);
  std::string v;
  EXPECT_EQ(GetProfileString("windows", "device", ",,,", &v, 80), 3);
  EXPECT_EQ(v, ",,,");
  PRINTDLG pd;
  pd.Flags = PD_PRINTSETUP;
  EXPECT_FALSE(PrintDlg(&pd));  // cancelled
  QueuePrinterAnswer("bad entry");
  EXPECT_FALSE(PrintDlg(&pd));
  QueuePrinterAnswer("Plotter,winspool,LPT1:");
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(pd.device, "Plotter");
  EXPECT_EQ(pd.port, "LPT1:");
  ASSERT_TRUE(WriteProfileString("windows", "device", pd.device + "," + pd.driver + "," + pd.port));
  SetProfileFile(ini);  // read again from the file
  GetProfileString("WINDOWS", "Device", "", &v, 80);
  EXPECT_EQ(v, "Plotter,winspool,LPT1:");
  GetProfileString("windows", "device", "", &v, 8);
  EXPECT_EQ(v, "Plotter");  // cut to the buffer
  std::ifstream in(ini);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_NE(all.str().find("key=kept"), std::string::npos);
  EXPECT_NE(all.str().find("[windows]\ndevice=Plotter,winspool,LPT1:"), std::string::npos);
  // the broadcast of a changed setting reaches only this program's windows
  EXPECT_EQ(SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0), 0);
}

// A chooser's filter: its pairs, "All files" added when none takes every
// file; the patterns match in any case; a headless chooser records them.
TEST(FileChooserFilter, PairsAllFilesAndMatches) {
  EXPECT_EQ(ParseFileFilter("Journal file (*.JNL)|*.jnl|All files (*.*)|*.*"),
            (std::vector<FileFilter>{{"Journal file (*.JNL)", "*.jnl"}, {"All files (*.*)", "*.*"}}));
  EXPECT_EQ(ParseFileFilter(std::string("Models\0*.mod;*.MDB\0\0", 21)),
            (std::vector<FileFilter>{{"Models", "*.mod;*.MDB"}, {"All files (*.*)", "*"}}));
  EXPECT_EQ(ParseFileFilter(""), (std::vector<FileFilter>{{"All files (*.*)", "*"}}));
  struct Case {
    const char* patterns;
    const char* name;
    bool match;
  } cases[] = {{"*.jnl", "run.JNL", true},  {"*.jnl", "run.jnl.bak", false}, {"*.mod;*.MDB", "x.mdb", true},
               {"*.mod; *.mdb", "x.mdb", true}, {"*.*", "README", true},     {"*.mod", "model", false},
               {"", "x.mod", false}};
  for (const Case& c : cases) EXPECT_EQ(FileFilterMatches(c.patterns, c.name), c.match) << c.patterns << " " << c.name;
  QueueFileAnswer(std::string("/tmp/x.jnl"));
  OPENFILENAME ofn;
  ofn.lpstrFilter = "Journal file (*.JNL)|*.jnl|";
  ofn.nFilterIndex = 1;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(GetOpenFileName(&ofn));
  testing::internal::GetCapturedStderr();
  ASSERT_FALSE(Choosers().empty());
  EXPECT_EQ(Choosers().back().filters.front(), (FileFilter{"Journal file (*.JNL)", "*.jnl"}));
  EXPECT_EQ(Choosers().back().filter, 0u);
}
