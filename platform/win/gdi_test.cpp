// Drawing: fonts and their metrics, bitmaps and bit copies, the printer
// context with its failures, screenshots probed at known pixels.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/test_dir.h"
#include "platform/win/drive.h"
#include "platform/win/test_canvas.h"
#include "platform/win/test_fixture.h"
#include "platform/win/win.h"

using namespace platform::win;
namespace fx = platform::win::fixture;

namespace {

// Compares only the eight signature bytes, so a match says nothing about the image data behind
// them. A missing file or one shorter than eight bytes leaves the stream failed, and the result is
// false.
bool IsPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // sig has no terminating zero, so both strings are built with an explicit length of 8.
  return in && std::string(sig, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

}  // namespace

TEST(WinFonts, PlainContextIsProportionalFixedFontIsNot) {
  const HDC dc = GetDC(0);
  SIZE i, w;
  GetTextExtentPoint32(dc, "iiiiiiiiii", &i);
  GetTextExtentPoint32(dc, "WWWWWWWWWW", &w);
  // Ten narrow letters must take less than half the width of ten wide ones, a margin no fixed
  // pitch font could meet.
  EXPECT_LT(i.cx * 2, w.cx);  // the default font is proportional
  // A negative height asks for a character height of 11 rather than a cell height, so tmHeight
  // below is only required to be at least 11.
  const HFONT fixed = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                 FIXED_PITCH | FF_MODERN, "Courier New");
  const HGDIOBJ old = SelectObject(dc, fixed);
  EXPECT_NE(old, 0);
  GetTextExtentPoint32(dc, "iiiiiiiiii", &i);
  GetTextExtentPoint32(dc, "WWWWWWWWWW", &w);
  EXPECT_EQ(i.cx, w.cx);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmAveCharWidth * 10, w.cx);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GE(tm.tmHeight, 11);
  SIZE empty;
  GetTextExtentPoint32(dc, "", &empty);
  EXPECT_EQ(empty.cx, 0);
  EXPECT_FALSE(DeleteObject(fixed));  // still selected
  // Selecting the old font back frees the new one; only then does the same DeleteObject call
  // succeed.
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(fixed));
  ReleaseDC(0, dc);
  EXPECT_FALSE(GetTextExtentPoint32(dc, "x", &i));  // a released context
}

TEST(WinBitmaps, SixteenColourAndRgbaCopiedByBitBlt) {
  COLORREF pal[16] = {};
  pal[0] = RGB(0, 0, 0);
  pal[1] = RGB(255, 0, 0);
  pal[2] = RGB(0, 0, 255);
  std::vector<std::uint8_t> idx(4 * 4, 1);
  // Indices run row by row from the top: 1 * 4 + 1 = 5. Every other pixel keeps index 1, red.
  idx[5] = 2;  // (1,1) blue
  const HBITMAP b16 = CreateBitmap16(4, 4, pal, idx);
  ASSERT_NE(b16, 0);
  SIZE s;
  ASSERT_TRUE(GetBitmapSize(b16, &s));
  EXPECT_EQ(s.cx, 4);
  std::vector<std::uint8_t> rgba(2 * 2 * 4, 0);
  // Four bytes per pixel in the order red, green, blue, alpha: for i = 3 this sets bytes 13 and
  // 15, giving an opaque (0, 200, 0).
  for (int i = 0; i < 4; ++i) rgba[static_cast<std::size_t>(i) * 4 + 1] = 200, rgba[static_cast<std::size_t>(i) * 4 + 3] = 255;
  const HBITMAP brgba = CreateBitmapRGBA(2, 2, rgba);
  ASSERT_NE(brgba, 0);
  EXPECT_EQ(CreateBitmap16(4, 4, pal, std::vector<std::uint8_t>(3)), 0);  // too few pixels
  const HDC mem = CreateCompatibleDC(0);
  const HBITMAP target = CreateCompatibleBitmap(mem, 10, 10);
  SelectObject(mem, target);
  const HDC src = CreateCompatibleDC(0);
  SelectObject(src, b16);
  // The copy is shifted by (2, 3), so the blue source pixel (1, 1) must turn up at (3, 4) in the
  // target.
  EXPECT_TRUE(BitBlt(mem, 2, 3, 4, 4, src, 0, 0, SRCCOPY));
  SelectObject(src, brgba);
  EXPECT_TRUE(BitBlt(mem, 8, 8, 2, 2, src, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mem, 2, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 3, 4), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(mem, 8, 8), RGB(0, 200, 0));
  // No copy touched this pixel, so it still has the black of a new bitmap; (50, 50) lies outside
  // the 10 x 10 target and has no colour at all.
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mem, 50, 50), CLR_INVALID);
  DeleteDC(src);
  DeleteDC(mem);
  // The target was never selected out of mem, so it can be deleted only once that context is gone.
  EXPECT_TRUE(DeleteObject(target));
}

TEST(WinResources, BitmapsIconsCursorsAndBeeps) {
  AddBitmapResource("CUTU", CreateCompatibleBitmap(0, 23, 23));
  // Names are matched without regard to case: stored in capitals, found in small letters.
  EXPECT_NE(LoadBitmap(0, "cutu"), 0);
  EXPECT_EQ(LoadBitmap(0, "CUTD"), 0);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  AddIconResource("AAAMANAGER");
  EXPECT_NE(LoadIcon(0, "aaamanager"), 0);
  // The whole name has to match; the tail of "AAAMANAGER" is not enough.
  EXPECT_EQ(LoadIcon(0, "MANAGER"), 0);
  const HCURSOR wait = LoadCursor(0, IDC_WAIT), arrow = LoadCursor(0, IDC_ARROW);
  EXPECT_NE(wait, arrow);
  SetCursor(wait);
  // SetCursor returns the cursor it replaces, which shows that the call before it took effect.
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(GetCursor(), arrow);
  Beep(440, 100);
  MessageBeep(MB_ICONERROR);
  // Both kinds of beep go into one list in call order. The size is asserted first because the
  // lines below index into it.
  ASSERT_EQ(Beeps().size(), 2u);
  EXPECT_EQ(Beeps()[0].frequency, 440u);
  EXPECT_EQ(Beeps()[0].duration, 100u);
  EXPECT_TRUE(Beeps()[1].message_beep);
}

// A document printed through the old escapes: two pages of text, the second
// one ended by ENDDOC; its pages come back as (x, y, text) lists and as PNG
// and PDF files.
TEST(WinPrinter, PagesAreCapturedAndWritten) {
  platform::sys::testing::TestDir tmp;
  const std::string dir = tmp.path();
  // The page is 400 wide and 300 high at 50 dots per inch; it is set before the context is
  // created, whose capabilities are then checked against it.
  SetPrinterPage(400, 300, 50);
  SetPrinterOutputDirectory(dir);
  const HDC dc = CreateDC("winspool", "Plotter", "LPT1:", nullptr);
  ASSERT_NE(dc, 0);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 300);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 50);
  const char name[] = "Report";
  // 6 is the length of "Report", passed as the byte count of the name.
  ASSERT_GT(Escape(dc, STARTDOC, 6, name, nullptr), 0);
  TextOut(dc, 0, 0, "first line");
  TextOut(dc, 0, 12, "second");
  EXPECT_GE(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  TextOut(dc, 5, 0, "page two");
  EXPECT_GE(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(dc);
  ASSERT_EQ(PrintedDocuments().size(), 1u);
  const PrintedDocument& doc = PrintedDocuments()[0];
  EXPECT_EQ(doc.name, "Report");
  EXPECT_TRUE(doc.ended);
  // One NEWFRAME and one ENDDOC make two pages: the text after NEWFRAME belongs to the second, and
  // ENDDOC adds no empty third.
  ASSERT_EQ(doc.pages.size(), 2u);
  ASSERT_EQ(doc.pages[0].size(), 2u);
  EXPECT_EQ(doc.pages[0][1].y, 12);
  EXPECT_EQ(doc.pages[0][1].text, "second");
  EXPECT_EQ(doc.pages[1][0].x, 5);
  // Files take the document's name, with page numbers counted from 1; the PDF holds the name
  // alone.
  EXPECT_TRUE(IsPng(dir + "/Report-1.png"));
  EXPECT_TRUE(IsPng(dir + "/Report-2.png"));
  std::ifstream pdf(dir + "/Report.pdf", std::ios::binary);
  // Four bytes are read into five zeroed ones, so the text is terminated for the string
  // comparison.
  char head[5] = {};
  pdf.read(head, 4);
  EXPECT_STREQ(head, "%PDF");
}

// One planted failure and the outcome expected of each step. The int fields stand for success or
// failure by their sign alone; their exact values are never compared.
struct PrinterFailure {
  const char* name;
  PrinterCall call;
  // When false, the test stops after CreateDC and the fields below are not looked at.
  bool created;
  int start_doc;  // > 0 success
  int new_frame;
  int end_doc;
  bool ended;
};
class PrinterFailures : public ::testing::TestWithParam<PrinterFailure> {};

TEST_P(PrinterFailures, AFailedCallIsReportedAndTheDocumentNotEnded) {
  const PrinterFailure& c = GetParam();
  // Planted before CreateDC, since creating the context may itself be the call that fails.
  FailPrinterCall(c.call, 1);
  const HDC dc = CreateDC("drv", "dev", "port", nullptr);
  EXPECT_EQ(dc != 0, c.created);
  if (!dc) return;
  const int sd = Escape(dc, STARTDOC, 3, "doc", nullptr);
  EXPECT_EQ(sd > 0, c.start_doc > 0);
  if (sd > 0) {
    TextOut(dc, 0, 0, "x");
    // A failed NEWFRAME does not stop the sequence: ENDDOC is still sent, and in the "new_frame"
    // case it succeeds and the document counts as ended.
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr) >= 0, c.new_frame >= 0);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr) >= 0, c.end_doc >= 0);
  }
  DeleteDC(dc);
  // A document is listed once STARTDOC has succeeded, even if ENDDOC fails later; a failed
  // STARTDOC leaves the list empty.
  if (sd > 0) {
    ASSERT_EQ(PrintedDocuments().size(), 1u);
    EXPECT_EQ(PrintedDocuments()[0].ended, c.ended);
  } else {
    EXPECT_TRUE(PrintedDocuments().empty());
  }
}

// The last argument names each test after its row, so row names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterFailures,
    ::testing::Values(PrinterFailure{"create", PrinterCall::CreateDC, false, 0, 0, 0, false},
                      PrinterFailure{"start_doc", PrinterCall::StartDoc, true, -1, 0, 0, false},
                      PrinterFailure{"new_frame", PrinterCall::EndPage, true, 1, -1, 1, true},
                      PrinterFailure{"end_doc", PrinterCall::EndDoc, true, 1, 1, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// No failure is planted here: an empty driver or port name is enough for CreateDC to return 0.
TEST(WinPrinter, MissingDeviceNamesGiveNoContext) {
  EXPECT_EQ(CreateDC("", "dev", "port", nullptr), 0);
  EXPECT_EQ(CreateDC("drv", "dev", "", nullptr), 0);
}

namespace {
// Dialog procedure that paints the owner-drawn control solid red. TRUE marks a message as handled;
// FALSE leaves it to the dialog's default handling.
INT_PTR SwatchProc(HWND, UINT msg, WPARAM, LPARAM l) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_DRAWITEM) {
    const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(di->hDC, &di->rcItem, red);
    // A new brush is made for every draw message, so it is released here, or each repaint would
    // leave one behind.
    DeleteObject(red);
    return TRUE;
  }
  return FALSE;
}
// Reads the screenshot at an offset inside a control. Both rectangles are in screen coordinates,
// so their difference is the control's place in the dialog's window, caption included: a dialog at
// x = 100, a control at 120 and dx = 10 give x = 30.
COLORREF At(HWND d, int id, int dx, int dy) {
  RECT r, dr;
  GetWindowRect(GetDlgItem(d, id), &r);
  GetWindowRect(d, &dr);
  return ScreenshotPixel(d, r.left - dr.left + dx, r.top - dr.top + dy);
}
}  // namespace

// The fixture dialog's screenshot, probed where each control shows its
// state: caption, grey face, selected list line, check mark, owner drawing.
TEST(WinScreenshot, FixtureDialogShowsEachControlsState) {
  const HWND d = CreateDialogIndirectParam(0, fx::Dialog(), 0, SwatchProc, 0);
  ShowWindow(d, SW_SHOW);
  for (const char* t : {"alpha", "beta"}) SendDlgItemMessage(d, fx::kItems, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  // Lines count from 0, so 1 selects "beta" and leaves "alpha" as the unselected one to compare
  // with.
  SendDlgItemMessage(d, fx::kItems, LB_SETSEL, TRUE, 1);
  // Probes are worked out from the line height, not fixed: with a height of 16, "alpha" is read at
  // y = 9 and "beta" at y = 25.
  const int ih = static_cast<int>(SendDlgItemMessage(d, fx::kItems, LB_GETITEMHEIGHT, 0, 0));
  RECT dr;
  GetWindowRect(d, &dr);
  EXPECT_EQ(ScreenshotPixel(d, dr.right - dr.left - 60, 5), RGB(0, 0, 128));  // active caption
  EXPECT_EQ(ScreenshotPixel(d, 6, 300 - 20), RGB(192, 192, 192));  // dialog face
  EXPECT_EQ(At(d, fx::kItems, 60, ih + ih / 2 + 1), RGB(0, 0, 128));  // "beta" highlighted, towards the right
  EXPECT_EQ(At(d, fx::kItems, 60, ih / 2 + 1), RGB(255, 255, 255));   // "alpha" not
  EXPECT_EQ(At(d, fx::kSwatch, 10, 10), RGB(255, 0, 0));             // the owner's drawing
  RECT cb;
  // A client rectangle starts at 0, so bottom is the height and half of it the middle line of the
  // box.
  GetClientRect(GetDlgItem(d, fx::kVerbose), &cb);
  const int mid = cb.bottom / 2;
  EXPECT_EQ(At(d, fx::kVerbose, 6, mid), RGB(255, 255, 255));  // box without mark
  CheckDlgButton(d, fx::kVerbose, BST_CHECKED);
  EXPECT_EQ(At(d, fx::kVerbose, 6, mid), RGB(0, 0, 0));  // the mark
  // Disabling keeps the check, so the same pixel goes from white to black to grey through the
  // three states.
  EnableWindow(GetDlgItem(d, fx::kVerbose), FALSE);
  EXPECT_EQ(At(d, fx::kVerbose, 6, mid), RGB(128, 128, 128));  // grey mark
  platform::sys::testing::TestDir tmp;
  const std::string dir = tmp.path();
  EXPECT_TRUE(Screenshot(d, dir + "/fixture.png"));
  EXPECT_TRUE(IsPng(dir + "/fixture.png"));
  // The two ways to fail: a handle this test never created, and a directory that cannot be written
  // to.
  EXPECT_FALSE(Screenshot(4242, dir + "/none.png"));
  EXPECT_FALSE(Screenshot(d, "/nonexistent-dir/x.png"));
}

// ---------------------------------------------------------------- polygons, inversion, palettes

namespace {

// A memory context on a bitmap of w x h, filled white.
using fx::Canvas;

}  // namespace

TEST(WinDrawing, PolygonFillsInsideAndOutlinesWithThePen) {
  Canvas c(40, 40);
  const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  const HGDIOBJ ob = SelectObject(c.dc, brush), op = SelectObject(c.dc, pen);
  // Polygon joins the last point to the first by itself. The pen probe (5, 15) lies on that
  // closing edge from (5, 30) to (5, 5), so a missing edge would show.
  const POINT square[4] = {{5, 5}, {30, 5}, {30, 30}, {5, 30}};
  EXPECT_TRUE(Polygon(c.dc, square, 4));
  EXPECT_EQ(GetPixel(c.dc, 15, 15), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(c.dc, 5, 15), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(c.dc, 35, 35), RGB(255, 255, 255));
  // Brush and pen are selected out before deletion, as an object still in use by a context cannot
  // be deleted.
  SelectObject(c.dc, ob);
  SelectObject(c.dc, op);
  DeleteObject(brush);
  DeleteObject(pen);
}

// Both drawing modes invert what lies beneath, so a second identical draw must cancel the first.
// The two probes lie on the line as well as on the rectangle's top edge.
TEST(WinDrawing, InvertingTwiceRestoresEveryPixel) {
  struct Case {
    const char* what;
    bool focus_rect;
  };
  for (const Case k : {Case{"line with R2_NOT", false}, Case{"focus rectangle", true}}) {
    SCOPED_TRACE(k.what);
    Canvas c(40, 40);
    // A coloured pixel on the path tells inversion from plain drawing: each channel becomes 255
    // minus itself, so (10, 200, 30) turns into (245, 55, 225), while white turns black.
    SetPixel(c.dc, 10, 10, RGB(10, 200, 30));
    const auto draw = [&] {
      if (k.focus_rect) {
        const RECT r{10, 10, 30, 25};
        DrawFocusRect(c.dc, &r);
      } else {
        SetROP2(c.dc, R2_NOT);
        MoveToEx(c.dc, 10, 10, nullptr);
        LineTo(c.dc, 30, 10);
        // Puts the normal mode back, so that each draw starts from the same state.
        SetROP2(c.dc, R2_COPYPEN);
      }
    };
    draw();
    EXPECT_EQ(GetPixel(c.dc, 10, 10), RGB(245, 55, 225));
    EXPECT_EQ(GetPixel(c.dc, 20, 10), RGB(0, 0, 0));
    draw();
    EXPECT_EQ(GetPixel(c.dc, 10, 10), RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(c.dc, 20, 10), RGB(255, 255, 255));
  }
}

TEST(WinDrawing, DeviceBitmapOfPaletteIndicesTakesTheRealisedPalette) {
  LOGPALETTE lp;
  // All 256 entries start as black; index 9 in the row below relies on that.
  lp.palPalEntry.assign(256, PALETTEENTRY{});
  lp.palPalEntry[3] = {0, 128, 255, 0};
  const HPALETTE pal = CreatePalette(&lp);
  Canvas c(10, 4);
  SelectPalette(c.dc, pal, FALSE);
  // The result counts the entries that changed: all 256 the first time, none when repeated.
  EXPECT_EQ(RealizePalette(c.dc), 256u);
  EXPECT_EQ(RealizePalette(c.dc), 0u);  // nothing changed since
  const PALETTEENTRY e{200, 100, 50, 0};
  EXPECT_EQ(SetPaletteEntries(pal, 4, 1, &e), 1u);
  // Index 300 lies past the 256 entries, so nothing is set and the count is 0.
  EXPECT_EQ(SetPaletteEntries(pal, 300, 1, &e), 0u);
  // Realised again so that the new entry 4 is in force before the copy.
  RealizePalette(c.dc);
  // Indices 3 and 4 take the two colours set above and 9 stays black. The final 0 is padding, not
  // a pixel, so (5, 1) keeps the canvas's white.
  const std::uint8_t row[4] = {3, 4, 9, 0};  // three pixels, padded to 16 bits
  const HBITMAP b = CreateBitmap(3, 1, 1, 8, row);
  ASSERT_NE(b, 0);
  const HDC src = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(src, b);
  BitBlt(c.dc, 2, 1, 3, 1, src, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(c.dc, 2, 1), RGB(0, 128, 255));
  EXPECT_EQ(GetPixel(c.dc, 3, 1), RGB(200, 100, 50));
  EXPECT_EQ(GetPixel(c.dc, 4, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(c.dc, 5, 1), RGB(255, 255, 255));
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(b);
  // The same row is refused at 4 bits per pixel.
  EXPECT_EQ(CreateBitmap(3, 1, 1, 4, row), 0);
  DeleteObject(pal);
}

TEST(WinDrawing, MetafileKeepsItsCallsAndDrawsNothing) {
  const RECT frame{0, 0, 1000, 1000};
  // A file name is refused; the null name below gives a metafile.
  EXPECT_EQ(CreateEnhMetaFile(0, "file.emf", &frame, "X"), 0);
  const HDC mf = CreateEnhMetaFile(0, nullptr, &frame, "QELM");
  ASSERT_NE(mf, 0);
  const POINT pts[3] = {{0, 0}, {5, 5}, {9, 0}};
  Polyline(mf, pts, 3);
  Polygon(mf, pts, 3);
  TextOut(mf, 1, 1, "abc");
  // Each entry is the call's name with its number of points or characters; coordinates and the
  // text itself are not part of it.
  EXPECT_EQ(MetafileCalls(mf), (std::vector<std::string>{"Polyline 3", "Polygon 3", "TextOut 3"}));
  // Closing trades the drawing context for a metafile handle; MetafileCalls accepts either, and
  // the list stays whole until the metafile is deleted.
  const HENHMETAFILE closed = CloseEnhMetaFile(mf);
  EXPECT_EQ(MetafileCalls(closed).size(), 3u);
  EXPECT_EQ(MetafileDescription(closed), "QELM");
  EXPECT_TRUE(DeleteEnhMetaFile(closed));
  EXPECT_TRUE(MetafileCalls(closed).empty());
}

// Calls repeated one after the other come back as often and in the order
// they were made, among others and across the metafile's close.
TEST(WinDrawing, MetafileKeepsRepeatedCallsInTheirOrder) {
  const RECT frame{0, 0, 1000, 1000};
  struct Case {
    const char* name;
    std::vector<int> polylines;  // points of each call; 0 for a FillRect
    std::vector<std::string> calls;
  };
  // Rows mix runs and breaks: {2, 0, 0, 2} must come back as a polyline, two fills and a polyline,
  // with neither the fills merged nor the polylines joined across them.
  const std::vector<Case> cases = {
      {"one", {2}, {"Polyline 2"}},
      {"a run", {2, 2, 2}, {"Polyline 2", "Polyline 2", "Polyline 2"}},
      {"runs of two lengths", {2, 2, 3, 3, 2}, {"Polyline 2", "Polyline 2", "Polyline 3", "Polyline 3", "Polyline 2"}},
      {"a fill between", {2, 0, 0, 2}, {"Polyline 2", "FillRect", "FillRect", "Polyline 2"}},
      {"long counts", {12, 120, 120}, {"Polyline 12", "Polyline 120", "Polyline 120"}},
  };
  const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HDC mf = CreateEnhMetaFile(0, nullptr, &frame, "runs");
    ASSERT_NE(mf, 0);
    // 200 points are enough for the longest call, 120; the count passed to Polyline decides how
    // many are used.
    std::vector<POINT> pts(200);
    for (std::size_t k = 0; k < pts.size(); ++k)
      pts[k] = {static_cast<std::int32_t>(k), static_cast<std::int32_t>(k % 7)};
    const RECT r{1, 1, 3, 3};
    for (const int n : c.polylines)
      if (n == 0)
        FillRect(mf, &r, brush);
      else
        Polyline(mf, pts.data(), n);
    EXPECT_EQ(MetafileCalls(mf), c.calls);
    const HENHMETAFILE closed = CloseEnhMetaFile(mf);
    EXPECT_EQ(MetafileCalls(closed), c.calls);
    DeleteEnhMetaFile(closed);
  }
  DeleteObject(brush);
}

// Many calls of different texts (copies of many sizes), some coming again
// later: each where it was made.
TEST(WinDrawing, MetafileKeepsCallsOfManyTextsInTheirOrder) {
  const RECT frame{0, 0, 1000, 1000};
  const HDC mf = CreateEnhMetaFile(0, nullptr, &frame, "many");
  const HDC src = CreateCompatibleDC(0);
  ASSERT_NE(mf, 0);
  ASSERT_NE(src, 0);
  std::vector<std::string> want;
  const POINT pts[2] = {{0, 0}, {5, 5}};
  for (int round = 0; round < 2; ++round)
    for (int k = 1; k <= 45; ++k) {
      // Widths rise from 1 to 45, then fall back to 1, so each comes twice at a different
      // distance, 45 even twice in a row. With a polyline after every tenth copy of a round, that
      // makes 90 copies and 8 polylines.
      const int w = round == 0 ? k : 46 - k;
      BitBlt(mf, 0, 0, w, 3, src, 0, 0, SRCCOPY);
      want.push_back("BitBlt " + std::to_string(w) + "x3");
      if (k % 10 == 0) {
        Polyline(mf, pts, 2);
        want.push_back("Polyline 2");
      }
    }
  EXPECT_EQ(MetafileCalls(mf), want);
  DeleteEnhMetaFile(CloseEnhMetaFile(mf));
  DeleteDC(src);
}

// A context or an object just used and then deleted is gone: its handle
// draws and selects nothing (lookups kept for speed must not outlive it).
TEST(WinDrawing, DeletedContextsAndObjectsAreGoneRightAfterUse) {
  const HDC a = CreateCompatibleDC(0), b = CreateCompatibleDC(0);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3)), other = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  // SelectObject returns what was selected before, so each step confirms the last. Ending with the
  // old pen leaves both new pens free in both contexts, which the deletion below needs.
  for (const HDC dc : {a, b}) {
    EXPECT_TRUE(MoveToEx(dc, 1, 1, nullptr));
    const HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_NE(old, 0);
    EXPECT_EQ(SelectObject(dc, other), pen);
    EXPECT_EQ(SelectObject(dc, old), other);
  }
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(a, pen), 0);
  EXPECT_TRUE(DeleteDC(a));
  EXPECT_FALSE(MoveToEx(a, 2, 2, nullptr));
  EXPECT_EQ(SelectObject(a, other), 0);
  // Deleting one context must not disturb the other, though both used the same pens.
  EXPECT_TRUE(MoveToEx(b, 2, 2, nullptr));
  EXPECT_TRUE(DeleteDC(b));
  EXPECT_FALSE(MoveToEx(b, 2, 2, nullptr));
  EXPECT_TRUE(DeleteObject(other));
  EXPECT_FALSE(DeleteObject(other));
}

TEST(WinDrawing, ScrollMovesTheClientImage) {
  const HWND w = CreateWindow("static", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, 0, 0);
  const HDC dc = GetDC(w);
  SetPixel(dc, 20, 10, RGB(1, 2, 3));
  ReleaseDC(w, dc);
  // Moves the image down by 15, taking the pixel from (20, 10) to (20, 25).
  EXPECT_TRUE(ScrollWindow(w, 0, 15, nullptr, nullptr));
  const HDC after = GetDC(w);
  EXPECT_EQ(GetPixel(after, 20, 25), RGB(1, 2, 3));
  ReleaseDC(w, after);
  // A null window is refused.
  EXPECT_FALSE(ScrollWindow(0, 0, 15, nullptr, nullptr));
  DestroyWindow(w);
}

TEST(WinDrawing, HotKeysAreTakenOnce) {
  const HWND a = CreateWindow("static", "", WS_POPUP, 0, 0, 10, 10, 0, 0);
  const HWND b = CreateWindow("static", "", WS_POPUP, 0, 0, 10, 10, 0, 0);
  EXPECT_TRUE(RegisterHotKey(a, 27, MOD_SHIFT, VK_ESCAPE));
  // The key combination is taken as a whole: a second window cannot have it until the first gives
  // it up, after which the same call succeeds.
  EXPECT_FALSE(RegisterHotKey(b, 27, MOD_SHIFT, VK_ESCAPE));
  EXPECT_TRUE(UnregisterHotKey(a, 27));
  EXPECT_TRUE(RegisterHotKey(b, 27, MOD_SHIFT, VK_ESCAPE));
}
