/*
 * Pins the exact text that the KtFormat::ToCStr overloads return, from plain numbers and strings
 * up to planes, handles, areas and polylines. Larger values embed the text of smaller ones: the
 * semicolon that ends a 3D point reappears inside the angle brackets of a border or a polyline
 * vertex. A change to one small format therefore breaks expectations in several tests. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include <ktgeo/core/archive/CKtDbHandle.h>
#include <ktgeo/core/archive/KtFormat.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

namespace {

std::wstring Text(const CString& text) {
  return text.str();
}

TEST(Format, Numbers) {
  EXPECT_EQ(Text(KtFormat::ToCStr(0.5)), L"0.500000");
  // Six decimals round this value to zero, but the minus sign survives.
  EXPECT_EQ(Text(KtFormat::ToCStr(-0.0000004)), L"-0.000000");
  EXPECT_EQ(Text(KtFormat::ToCStr(-1234.5)), L"-1234.500000");
  EXPECT_EQ(Text(KtFormat::ToCStr(2.0 / 3.0)), L"0.666667");
  EXPECT_EQ(Text(KtFormat::ToCStr(-42)), L"-42");
  EXPECT_EQ(Text(KtFormat::ToCStr(-42L)), L"-42");
  EXPECT_EQ(Text(KtFormat::ToCStr(static_cast<unsigned short>(65535))), L"65535");
  EXPECT_EQ(Text(KtFormat::ToCStr(2147483647UL)), L"2147483647");
  // From 2^31 upwards an unsigned long prints as a signed 32-bit number: 2147483648 - 4294967296 =
  // -2147483648, and 0xFFFFFFFF gives -1.
  EXPECT_EQ(Text(KtFormat::ToCStr(2147483648UL)), L"-2147483648");
  EXPECT_EQ(Text(KtFormat::ToCStr(0xFFFFFFFFUL)), L"-1");
  const unsigned long long id = 0x1234;
  // A 64-bit id yields a message instead of its digits, so 0x1234 appears nowhere in the text.
  EXPECT_EQ(Text(KtFormat::ToCStr(id)), L"zeph下暂无法打印objectid");
}

TEST(Format, Texts) {
  EXPECT_EQ(Text(KtFormat::ToCStr(CString(L"墙体"))), L"墙体");
  CStringArray texts;
  EXPECT_EQ(Text(KtFormat::ToCStr(texts)), L"");
  texts.Add(CString(L"a"));
  EXPECT_EQ(Text(KtFormat::ToCStr(texts)), L"a");
  // The empty element still gets its separator, which gives two newlines in a row; none follows
  // the last element.
  texts.Add(CString(L""));
  texts.Add(CString(L"c"));
  EXPECT_EQ(Text(KtFormat::ToCStr(texts)), L"a\n\nc");
}

TEST(Format, KitValues) {
  EXPECT_EQ(Text(KtFormat::ToCStr(OdGePoint3d(1, 2, 3))), L"1.000000,2.000000,3.000000;");
  EXPECT_EQ(Text(KtFormat::ToCStr(OdGeVector3d(-1, 0, 0.25))), L"-1.000000,0.000000,0.250000;");
  // The 2D point ends in a blank, unlike the 2D vector and the 3D values, which end in a
  // semicolon.
  EXPECT_EQ(Text(KtFormat::ToCStr(OdGePoint2d(1, 2))), L"1.000000,2.000000 ");
  EXPECT_EQ(Text(KtFormat::ToCStr(OdGeVector2d(1, 2))), L"1.000000,2.000000;");
  EXPECT_EQ(Text(KtFormat::ToCStr(OdGeMatrix2d())),
            L"1.000000,0.000000,0.000000\n0.000000,1.000000,0.000000\n0.000000,0.000000,1.000000\n");
  OdGeMatrix3d moved;
  // Entries are indexed row first, so the X translation prints as the last number of the first
  // line.
  moved.entry[0][3] = 100.0;
  EXPECT_EQ(Text(KtFormat::ToCStr(moved)),
            L"1.000000,0.000000,0.000000,100.000000\n0.000000,1.000000,0.000000,0.000000\n"
            L"0.000000,0.000000,1.000000,0.000000\n0.000000,0.000000,0.000000,1.000000\n");
  // The doubled semicolon is the vector's own ending followed by the plane's separator.
  EXPECT_EQ(Text(KtFormat::ToCStr(OdGePlane::kXYPlane)),
            L"vct=0.000000,0.000000,1.000000;;pt=0.000000,0.000000,0.000000;");
  // The normal is printed as a unit vector, whatever length it was given.
  EXPECT_EQ(Text(KtFormat::ToCStr(OdGePlane(OdGePoint3d(0, 0, 5), OdGeVector3d(0, -200, 0)))),
            L"vct=0.000000,-1.000000,0.000000;;pt=0.000000,0.000000,5.000000;");
}

TEST(Format, LibraryValues) {
  // The high word 5 and the low word A1F are joined without padding, so the zeros between them are
  // lost.
  EXPECT_EQ(Text(KtFormat::ToCStr(CKtDbHandle(0x500000A1Full))), L"5A1F");

  const CGeBorder border(OdGePoint3d(1, 2, 0), OdGePoint3d(100, 2, 0), 0.5);
  EXPECT_EQ(
      Text(KtFormat::ToCStr(border)),
      L"\n ptBegin=<1.000000,2.000000,0.000000;>\n ptEnd=<100.000000,2.000000,0.000000;>\n bulge=0.500000");

  CGeBorderArray edges;
  edges.Add(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0));
  edges.Add(CGeBorder(OdGePoint3d(100, 0, 0), OdGePoint3d(0, 100, 0), 0.0));
  // Each edge ends where the next begins and this one returns to the start, so the area text can
  // list start points and bulges alone.
  edges.Add(CGeBorder(OdGePoint3d(0, 100, 0), OdGePoint3d(0, 0, 0), -1.0));
  CGeArea area;
  area.Set(edges);
  EXPECT_EQ(Text(KtFormat::ToCStr(area)),
            L"\n =====area_begin======pt=<0.000000,0.000000,0.000000;>,bulge=0.000000\n"
            L"pt=<100.000000,0.000000,0.000000;>,bulge=0.000000\n"
            L"pt=<0.000000,100.000000,0.000000;>,bulge=-1.000000\n=====area_end======");
}

TEST(Format, PolylineTexts) {
  // Without vertices just the closing line remains, after its newline.
  EXPECT_EQ(Text(KtFormat::ToCStr(KtDbPLine())), L"\n一个Poly结束");

  KtDbPLine pl;
  pl.addVertexAt(0, OdGePoint3d(1, 2, 0), 0.0);
  pl.addVertexAt(1, OdGePoint3d(100, 2, 7), -0.5);
  EXPECT_EQ(Text(KtFormat::ToCStr(pl)),
            L"\npt=<1.000000,2.000000,0.000000;>,bulge=0.000000\n"
            L"pt=<100.000000,2.000000,7.000000;>,bulge=-0.500000\n一个Poly结束");
  // The polyline's own text is a different form.
  EXPECT_EQ(Text(pl.ToCStr()),
            L"poly打印开始 \n1.000000,2.000000,0.000000;,Bulge=0.000000\n"
            L"100.000000,2.000000,7.000000;,Bulge=-0.500000\npoly打印结束 \n");
}

}  // namespace
