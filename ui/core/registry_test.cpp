#include "ui/core/registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sys/alloc.h"

namespace {

// What the registered test routines saw.
std::vector<std::string> calls;

void computational_a(std::string& text, int32_t& status) {
  calls.push_back("A:" + text + ":" + std::to_string(text.size()));
  status = 7;
}
void computational_b(std::string& text, int32_t& status) {
  calls.push_back("B:" + text);
  status = 8;
}
void interface_c(std::optional<std::string>& text, int32_t& status) {
  calls.push_back(text ? "C:" + *text : "C:<absent>");
  status = 9;
}
// Routines of the unknown-routine case alone: no other case installs them,
// so the case holds in whatever order the cases run.
void never_installed(std::string& text, int32_t& status) {
  calls.push_back("N:" + text);
  status = 10;
}
void odd_kind(std::string& text, int32_t& status) {
  calls.push_back("O:" + text);
  status = 11;
}
void record_d(std::string& p, std::string&, std::string&, std::string&, std::string&,
              std::string&) {
  p = "D";
}

TEST(Registry, ComputationalNamesAreFoundIgnoringCase) {
  ASSERT_EQ(ui::LuCbkInstall("abc", ui::kCbkComputational, computational_a), 0);
  const ui::LuCbkEntry* e = ui::LuCbkFind("ABC");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->name, "abc");
  EXPECT_EQ(e->kind, ui::kCbkComputational);
}

TEST(Registry, InterfaceNamesAreFoundOnlyExactly) {
  ASSERT_EQ(ui::LuCbkInstall("abc", ui::kCbkInterface, interface_c), 0);
  EXPECT_EQ(ui::LuCbkFind("ABC"), nullptr);
  EXPECT_NE(ui::LuCbkFind("abc"), nullptr);
}

TEST(Registry, AbsentOrEmptyNamesAreRefused) {
  EXPECT_EQ(ui::LuCbkInstall(std::nullopt, 1, computational_a), 1);
  EXPECT_EQ(ui::LuCbkInstall("", 1, computational_a), 1);
  EXPECT_EQ(ui::LuCbkFind(std::nullopt), nullptr);
  EXPECT_EQ(ui::LuCbkFind("anything"), nullptr);  // empty registry
}

TEST(Registry, InstallingAgainReplacesTheFirstEntry) {
  const std::string base(100, 'n');
  struct Case {
    std::string second_name;
  } cases[] = {
      {"Version_0"},                   // other letter case of a computational entry
      {"VERSION_0"},                   // the same name
  };
  ASSERT_EQ(ui::LuCbkInstall("VERSION_0", 1, computational_a), 0);
  const ui::LuCbkEntry* first = ui::LuCbkFind("VERSION_0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second_name);
    ASSERT_EQ(ui::LuCbkInstall(c.second_name, 2, interface_c), 0);
    EXPECT_EQ(ui::LuCbkFind("VERSION_0"), first);
    EXPECT_EQ(first->name, "VERSION_0");  // the name stays
    EXPECT_EQ(first->kind, 2);
    ASSERT_EQ(ui::LuCbkInstall("VERSION_0", 1, computational_a), 0);  // back to kind 1
  }
  // Names that differ only after the 95th character fold together.
  ASSERT_EQ(ui::LuCbkInstall(base + "x", 1, computational_a), 0);
  const ui::LuCbkEntry* longname = ui::LuCbkFind(base + "x");
  ASSERT_EQ(ui::LuCbkInstall(base + "y", 1, computational_b), 0);
  EXPECT_EQ(ui::LuCbkFind(base + "y"), longname);
  EXPECT_EQ(longname->name, base + "x");
  EXPECT_TRUE(std::holds_alternative<ui::CbkComputational>(longname->routine));
  EXPECT_EQ(std::get<ui::CbkComputational>(longname->routine), &computational_b);
}

TEST(Registry, ExactMatchIsTriedBeforeFoldingAtEachEntry) {
  ASSERT_EQ(ui::LuCbkInstall("cmd", 1, computational_a), 0);
  ASSERT_EQ(ui::LuCbkInstall("CMDX", 2, interface_c), 0);
  // "CMD" folds onto the first entry; no second entry is made.
  ASSERT_EQ(ui::LuCbkInstall("CMD", 1, computational_b), 0);
  const ui::LuCbkEntry* e = ui::LuCbkFind("CMD");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->name, "cmd");
}

TEST(Registry, OutOfMemoryLeavesTheRegistryUnchanged) {
  platform::sys::inject_alloc_failure("LuCbkInstall");
  EXPECT_EQ(ui::LuCbkInstall("new", 1, computational_a), -99);
  EXPECT_EQ(ui::LuCbkFind("new"), nullptr);
  EXPECT_EQ(ui::LuCbkInstall("new", 1, computational_a), 0);
}

TEST(Registry, CallUsesTheConventionOfTheEntry) {
  calls.clear();
  ASSERT_EQ(ui::LuCbkInstall("a", 1, computational_a), 0);
  ASSERT_EQ(ui::LuCbkInstall("c", 2, interface_c), 0);
  int32_t status = 0;
  EXPECT_EQ(ui::LuCbkCall(computational_a, "Fil+Ope", status), 0);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(ui::LuCbkCall(computational_a, std::nullopt, status), 0);  // one blank, length 1
  EXPECT_EQ(ui::LuCbkCall(interface_c, std::nullopt, status), 0);      // absent stays absent
  EXPECT_EQ(status, 9);
  EXPECT_EQ(ui::LuCbkCall(interface_c, "x", status), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:Fil+Ope:7", "A: :1", "C:<absent>", "C:x"}));
}

TEST(Registry, CallOfAnUnknownRoutineCallsNothing) {
  calls.clear();
  ASSERT_EQ(ui::LuCbkInstall("odd", 3, odd_kind), 0);  // a kind with no convention
  ASSERT_EQ(ui::LuCbkInstall("rec", 1, record_d), 0);  // no text to give a record
  int32_t status = 42;
  EXPECT_EQ(ui::LuCbkCall(never_installed, "x", status), 1);
  EXPECT_EQ(ui::LuCbkCall(odd_kind, "x", status), 1);
  EXPECT_EQ(ui::LuCbkCall(record_d, "x", status), 1);
  EXPECT_EQ(ui::LuCbkCall(ui::CbkRoutine{}, "x", status), 1);
  EXPECT_EQ(status, 42);
  EXPECT_TRUE(calls.empty());
}

TEST(Registry, AirgcbCutsTrailingBlanks) {
  ui::AIRGCB(1, computational_a, "MYCMD     ");
  const ui::LuCbkEntry* e = ui::LuCbkFind("MYCMD");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->name, "MYCMD");
  ui::AIRGCB(1, computational_b, "   ");  // one blank stays
  ASSERT_NE(ui::LuCbkFind(" "), nullptr);
  EXPECT_EQ(ui::LuCbkFind(" ")->name, " ");
  ui::AIRGCB(1, computational_b, "");  // refused without a message
  EXPECT_EQ(ui::LuCbkFind(""), nullptr);
}

TEST(Registry, AirgcbReportsOutOfMemory) {
  struct Case {
    const char* site;
    const char* text;
  } cases[] = {
      {"LuStrFromFixed", "OUT OF MEMORY in AIRGCB"},
      {"LuCbkInstall", "OUT OF MEMORY when attempting to install NAME1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    platform::sys::inject_alloc_failure(c.site);
    testing::internal::CaptureStderr();
    ui::AIRGCB(1, computational_a, "NAME1   ");
    std::fflush(stderr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.text), std::string::npos) << err;
    EXPECT_EQ(ui::LuCbkFind("NAME1"), nullptr);
  }
}

}  // namespace
