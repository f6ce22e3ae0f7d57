// Every callback the GUI build of the engine imports, recorded.
#include "testhost.h"
#include "hostcb.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace testhost {
State &state() { static State s; return s; }
void reset() { state() = State(); }
int count(const std::string &name) { return (int)std::count(state().calls.begin(), state().calls.end(), name); }
}  // namespace testhost

static testhost::State &S() { return testhost::state(); }
static void rec(const char *name) { S().calls.emplace_back(name); }


extern "C" int32_t TEXTOUTF(const char *text, int32_t len, int32_t *lineEnd, int32_t *immediate)
{ rec("TEXTOUTF"); std::string s(text ? text : "", text ? strnlen(text, len) : 0);
  s = s.substr(0, s.find('\0')); S().output += s; if (lineEnd && *lineEnd == 1) S().output += '\n'; return 1; }
extern "C" int32_t PRINTB(void)
{ rec("PRINTB"); return 1; }
extern "C" int32_t MORE(void)
{ rec("MORE"); return 1; }
extern "C" int32_t READCL(char *buffer, int32_t len)
{ rec("READCL"); return 1; }
extern "C" int32_t EVENTLOOP(char *buffer, int32_t len, int32_t *count, int32_t *quit)
{ rec("EVENTLOOP"); *count = 0; *quit = 0;
  if (S().input.empty()) { if (S().quitWhenEmpty) *quit = 1; return 1; }
  std::string l = S().input.front(); S().input.pop_front();
  int n = (int)std::min<size_t>(l.size(), (size_t)len); memset(buffer, ' ', len); memcpy(buffer, l.data(), n); *count = n; return 1; }
extern "C" int32_t GETRSPC(const char *prompt, int32_t plen, char *answer, int32_t alen, int32_t *length)
{ rec("GETRSPC"); *length = 0; return 1; }
extern "C" int32_t RECORD(TVQTYPE *tvq, int32_t *mode)
{ rec("RECORD"); return 1; }
extern "C" int32_t USERINTERRUPT(intptr_t *ctx, int32_t *flag)
{ rec("USERINTERRUPT"); ++S().interruptCalls;
  *flag = (S().interruptAfter >= 0 && S().interruptCalls > S().interruptAfter) ? 1 : 0; return 1; }
extern "C" int32_t WINDOZ(void)
{ rec("WINDOZ"); return 1; }
extern "C" int32_t SETFEINTFLAG(int32_t *flag)
{ rec("SETFEINTFLAG"); return 1; }
extern "C" int32_t SETINTBUTTON(int32_t *on)
{ rec("SETINTBUTTON"); return 1; }
extern "C" int32_t UPDATESOLVEBUTTONS(int32_t *mode)
{ rec("UPDATESOLVEBUTTONS"); return 1; }
extern "C" int32_t PAWS(TVQTYPE *tvq, const char *text, int32_t len, int32_t *count)
{ rec("PAWS"); return 0; }
extern "C" int32_t STATUPD(intptr_t *ctx, int32_t *code, int32_t *value)
{ rec("STATUPD"); return 1; }
extern "C" int32_t NWATSUPC(intptr_t *ctx, int32_t *ints, double *doubles)
{ rec("NWATSUPC"); return 1; }
extern "C" int32_t WATSUPGEN(intptr_t *ctx, int32_t *ints, double *doubles)
{ rec("WATSUPGEN"); return 1; }
extern "C" int32_t CLRSTAT(int32_t *mode)
{ rec("CLRSTAT"); return 1; }
extern "C" int32_t CLRSTS(int32_t *mode)
{ rec("CLRSTS"); return 1; }
extern "C" int32_t STSMEM(int32_t *freeWords, int32_t *totalWords)
{ rec("STSMEM"); return 1; }
extern "C" int32_t GETGENERATESTATUS(int32_t *counts7)
{ rec("GETGENERATESTATUS"); for (int i = 0; i < 7; ++i) counts7[i] = 0; return 1; }
extern "C" int32_t NULLNAME(void)
{ rec("NULLNAME"); return 1; }
extern "C" int32_t TSBPOST(TVQTYPE *tvq, int32_t *steps, const char *caption, int32_t len)
{ rec("TSBPOST"); return 1; }
extern "C" int32_t TSBUPDT(int32_t *step)
{ rec("TSBUPDT"); return 1; }
extern "C" int32_t TSBREMV(void)
{ rec("TSBREMV"); return 1; }
extern "C" int32_t SETPANE0LOCK2(TVQTYPE *tvq, const char *text, int32_t len)
{ rec("SETPANE0LOCK2"); return 1; }
extern "C" int32_t SETPANE0UNLOCK(const char *text, int32_t len)
{ rec("SETPANE0UNLOCK"); return 1; }
extern "C" int32_t DISPLAYSTATUSBAR(int32_t *on)
{ rec("DISPLAYSTATUSBAR"); return 1; }
extern "C" int32_t SHOWSTATUSWINDOW(int32_t *on)
{ rec("SHOWSTATUSWINDOW"); return 1; }
extern "C" int32_t SETTAVROSTABILITYFLAG(int32_t *flag)
{ rec("SETTAVROSTABILITYFLAG"); return 1; }
extern "C" int32_t EBOX(int32_t *number)
{ rec("EBOX"); return 1; }
extern "C" int32_t WARN(const char *text, int32_t len, int32_t *answer)
{ rec("WARN"); *answer = 0; return 1; }
extern "C" int32_t SIGBOXF(const char *text, int32_t len)
{ rec("SIGBOXF"); return 1; }
extern "C" int32_t GETRTIC(const char *name, int32_t len, int32_t *mode, double *value, int32_t *cancelled)
{ rec("GETRTIC"); *value = 0; *cancelled = 1; return 1; }
extern "C" int32_t GOTOLF(int32_t *line)
{ rec("GOTOLF"); return 1; }
extern "C" int32_t MARKASPEXORMODEL(TVQTYPE *tvq)
{ rec("MARKASPEXORMODEL"); return 0; }
extern "C" int32_t NEWOUTLINESREADY(void)
{ rec("NEWOUTLINESREADY"); return 1; }
extern "C" int32_t SELECTMULTIMIPSOLUTION(int32_t *index, int32_t *n)
{ rec("SELECTMULTIMIPSOLUTION"); return 1; }
extern "C" int32_t GETPTRVALS(intptr_t *ctx, int32_t *index, int32_t *count, double *values)
{ rec("GETPTRVALS"); return 1; }
extern "C" int32_t PUTPTRVALS(intptr_t *ctx, int32_t *index, int32_t *count, double *values)
{ rec("PUTPTRVALS"); return 1; }
extern "C" int32_t RECVAR(const char *name, int32_t len, int64_t *i64, double *value)
{ rec("RECVAR"); return 1; }
extern "C" int32_t CHARTCREATE(TVQTYPE *tvq, intptr_t *h)
{ rec("CHARTCREATE"); return 1; }
extern "C" int32_t CHARTTYPE(intptr_t *h, const char *text, int32_t len)
{ rec("CHARTTYPE"); return 1; }
extern "C" int32_t CHARTHEADER(intptr_t *h, const char *text, int32_t len)
{ rec("CHARTHEADER"); return 1; }
extern "C" int32_t CHARTLEGEND(intptr_t *h, int32_t *mode, const char *text, int32_t len)
{ rec("CHARTLEGEND"); return 1; }
extern "C" int32_t CHARTAXISLABELS(intptr_t *h, int32_t *mode, const char *text, int32_t len)
{ rec("CHARTAXISLABELS"); return 1; }
extern "C" int32_t CHARTTEMPLATESTRING(intptr_t *h, const char *text, int32_t len)
{ rec("CHARTTEMPLATESTRING"); return 1; }
extern "C" int32_t CHARTHISTOBINS(intptr_t *h, int32_t *n)
{ rec("CHARTHISTOBINS"); return 1; }
extern "C" int32_t CHARTDISPLAY(intptr_t *h)
{ rec("CHARTDISPLAY"); return 1; }
extern "C" int32_t CHARTDELETE(intptr_t *h)
{ rec("CHARTDELETE"); return 1; }
extern "C" int32_t CHART2CREATE(intptr_t *h)
{ rec("CHART2CREATE"); return 1; }
extern "C" int32_t CHART2TYPE(intptr_t *h, const char *text, int32_t len)
{ rec("CHART2TYPE"); return 1; }
extern "C" int32_t CHART2TITLE(intptr_t *h, const char *text, int32_t len)
{ rec("CHART2TITLE"); return 1; }
extern "C" int32_t CHART2XAXISTITLE(intptr_t *h, const char *text, int32_t len)
{ rec("CHART2XAXISTITLE"); return 1; }
extern "C" int32_t CHART2YAXISTITLE(intptr_t *h, const char *text, int32_t len)
{ rec("CHART2YAXISTITLE"); return 1; }
extern "C" int32_t CHART2ZAXISTITLE(intptr_t *h, const char *text, int32_t len)
{ rec("CHART2ZAXISTITLE"); return 1; }
extern "C" int32_t CHART2LEGENDS(intptr_t *h, int32_t *n, const char *text, int32_t len)
{ rec("CHART2LEGENDS"); return 1; }
extern "C" int32_t CHART2LABELS(intptr_t *h, int32_t *n, const char *labels)
{ rec("CHART2LABELS"); return 1; }
extern "C" int32_t CHART2YAXISLABELS(intptr_t *h, int32_t *n, const char *labels)
{ rec("CHART2YAXISLABELS"); return 1; }
extern "C" int32_t CHART2LOADDATA(intptr_t *h, int32_t *n, double *values)
{ rec("CHART2LOADDATA"); return 1; }
extern "C" int32_t CHART2LOADGROUPDATA(intptr_t *h, int32_t *n, int32_t *groups)
{ rec("CHART2LOADGROUPDATA"); return 1; }
extern "C" int32_t CHART2LOADOBJECTDATA(intptr_t *h, int32_t *n, int32_t *objects)
{ rec("CHART2LOADOBJECTDATA"); return 1; }
extern "C" int32_t CHART2HISTOBINS(intptr_t *h, int32_t *n)
{ rec("CHART2HISTOBINS"); return 1; }
extern "C" int32_t CHART2GANTTTASKS(intptr_t *h, int32_t *n)
{ rec("CHART2GANTTTASKS"); return 1; }
extern "C" int32_t CHART2STACKEDBARDIR(intptr_t *h, int32_t *n)
{ rec("CHART2STACKEDBARDIR"); return 1; }
extern "C" int32_t CHART2TORNADOBASE(intptr_t *h, double *base)
{ rec("CHART2TORNADOBASE"); return 1; }
extern "C" int32_t CHART2SHOW(intptr_t *h)
{ rec("CHART2SHOW"); return 1; }
extern "C" int32_t CHART2DELETE(intptr_t *h)
{ rec("CHART2DELETE"); return 1; }
