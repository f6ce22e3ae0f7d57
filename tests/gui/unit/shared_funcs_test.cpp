// Filters, document types, paths and option values shared by the GUI windows.
#include "shared_funcs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace tavro;

TEST(SharedFuncs, OpenFilterStartsWithTheTypesPieceAndEndsWithAllFiles) {
  const std::string f = BuildOpenFilter(11, -1);
  EXPECT_EQ(f.rfind("Tavro Text Models (*.tvq)|*.tvq|", 0), 0u);
  EXPECT_EQ(f.substr(f.size() - 21), "All Files (*.*)|*.*||");
  // every piece appears exactly once
  for (int i = 0; i < kFilterPieceCount; ++i) {
    const std::string piece = FilterPiece(i);
    EXPECT_EQ(f.find(piece), f.rfind(piece)) << i;
    EXPECT_NE(f.find(piece), std::string::npos) << i;
  }
  // an excluded piece is left out
  EXPECT_EQ(BuildOpenFilter(1, 5).find("MPS Models"), std::string::npos);
}

TEST(SharedFuncs, SaveFilterByType) {
  EXPECT_EQ(BuildSaveFilter(2), "Tavro Report (*.tqr)|*.tqr|All Files (*.*)|*.*||");
  EXPECT_EQ(BuildSaveFilter(1),
            "Tavro Models (*.tq4)|*.tq4|Tavro Text Models (*.tvq)|*.tvq|All Files (*.*)|*.*||");
  EXPECT_EQ(BuildSaveFilter(11),
            "Tavro Text Models (*.tvq)|*.tvq|Tavro Models (*.tq4)|*.tq4|All Files (*.*)|*.*||");
}

TEST(SharedFuncs, DocumentTypeAndPathParts) {
  struct Case {
    const char *path;
    int type;
    const char *ext;
    const char *base;
  } cases[] = {
      {"/home/u/MODEL.TQ4", 1, "tq4", "MODEL"},
      {"/home/u/model", 0, "", "model"},
      {"/home/u.dir/model", 0, "", "model"},  // a dot in a folder is no extension
      {"a.tvq", 11, "tvq", "a"},
      {"r.trp", 2, "trp", "r"},
      {"d.TDT", 9, "tdt", "d"},
      {"s.tzf", 10, "tzf", "s"},
      {"p.ptx", 16, "ptx", "p"},
      {"x.lp", 0, "lp", "x"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(DocumentTypeOfPath(c.path), c.type) << c.path;
    EXPECT_EQ(ExtensionOf(c.path), c.ext) << c.path;
    EXPECT_EQ(BaseNameOf(c.path), c.base) << c.path;
  }
  std::string p = "/data/run.1/model.tq4";
  SetModelExtension(p);
  EXPECT_EQ(p, "/data/run.1/model.tvq");
  p = "/data/run.1/model";
  ReplaceExtension(p, ".tqr");
  EXPECT_EQ(p, "/data/run.1/model.tqr");
  EXPECT_STREQ(DocumentTypeName(3), "Command Window");
  EXPECT_STREQ(DocumentTypeName(23), "Excel Workbook");
  EXPECT_STREQ(DocumentTypeName(24), "");
}

TEST(SharedFuncs, FileTimes) {
  EXPECT_EQ(FileTimeOf("/nonexistent/file"), 116444736000000000LL);
  EXPECT_EQ(UnixTimeToFileTime(1), 116444736010000000LL);
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(nullptr));
  EXPECT_TRUE(FileExists("/"));
}

TEST(SharedFuncs, OptionValues) {
  int none = 0, error = 0;
  EXPECT_EQ(ParseOptionDouble("  none  ", &none, &error), 0.0);
  EXPECT_EQ(none, 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ParseOptionDouble("12a", &none, &error), -1.0);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(ParseOptionDouble("1e201", &none, &error), -1.0);
  EXPECT_EQ(error, 1);
  EXPECT_DOUBLE_EQ(ParseOptionDouble(" 2.5 ", &none, &error), 2.5);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ParseOptionInt("No", &none, &error), 0);
  EXPECT_EQ(none, 1);
  EXPECT_EQ(ParseOptionInt("7x", &none, &error), -1);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(ParseOptionInt("-42", &none, &error), -42);
  EXPECT_EQ(error, 0);
  for (const char *t : {"N", "no", "NON", "None"}) EXPECT_TRUE(IsNoneText(t)) << t;
  EXPECT_FALSE(IsNoneText("NONES"));

  EXPECT_FALSE(ValuesDiffer(1.0, 1.00000000001));
  EXPECT_TRUE(ValuesDiffer(1.0, 1.000001));
  EXPECT_TRUE(ValuesDiffer(0.5, 0.0));
  EXPECT_FALSE(ValuesDiffer(1e-11, 0.0));
  EXPECT_TRUE(ValuesDiffer(-1.0, 1.0));

  EXPECT_FALSE(HasNonBlank(" \r\n "));
  EXPECT_TRUE(HasNonBlank(" x\r\n"));
}
