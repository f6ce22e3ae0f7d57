// Host callbacks of the status window, prompts, outline, K-best window, data
// exchange and charts. They answer as an idle display does until those
// windows exist; text output and the command loop live in text_output.cpp and
// command_loop.cpp.
#include "hostcb.h"

extern "C" {
int32_t GETRSPC(const char *, int32_t, char *, int32_t, int32_t *) { return 1; }
int32_t UPDATESOLVEBUTTONS(int32_t *) { return 1; }
int32_t PAWS(TVQTYPE *, const char *, int32_t, int32_t *) { return 1; }
int32_t STATUPD(intptr_t *, int32_t *, int32_t *) { return 1; }
int32_t NWATSUPC(intptr_t *, int32_t *, double *) { return 1; }
int32_t WATSUPGEN(intptr_t *, int32_t *, double *) { return 1; }
int32_t CLRSTAT(int32_t *) { return 1; }
int32_t CLRSTS(int32_t *) { return 1; }
int32_t STSMEM(int32_t *, int32_t *) { return 1; }
int32_t GETGENERATESTATUS(int32_t *) { return 1; }
int32_t NULLNAME(void) { return 1; }
int32_t TSBPOST(TVQTYPE *, int32_t *, const char *, int32_t) { return 1; }
int32_t TSBUPDT(int32_t *) { return 1; }
int32_t TSBREMV(void) { return 1; }
int32_t SETPANE0LOCK2(TVQTYPE *, const char *, int32_t) { return 1; }
int32_t SETPANE0UNLOCK(const char *, int32_t) { return 1; }
int32_t DISPLAYSTATUSBAR(int32_t *) { return 1; }
int32_t SHOWSTATUSWINDOW(int32_t *) { return 1; }
int32_t EBOX(int32_t *) { return 1; }
int32_t WARN(const char *, int32_t, int32_t *) { return 1; }
int32_t SIGBOXF(const char *, int32_t) { return 1; }
int32_t GETRTIC(const char *, int32_t, int32_t *, double *, int32_t *) { return 1; }
int32_t GOTOLF(int32_t *) { return 1; }
int32_t MARKASPEXORMODEL(TVQTYPE *) { return 1; }
int32_t NEWOUTLINESREADY(void) { return 1; }
int32_t SELECTMULTIMIPSOLUTION(int32_t *, int32_t *) { return 1; }
int32_t GETPTRVALS(intptr_t *, int32_t *, int32_t *, double *) { return 1; }
int32_t PUTPTRVALS(intptr_t *, int32_t *, int32_t *, double *) { return 1; }
int32_t RECVAR(const char *, int32_t, int64_t *, double *) { return 1; }
int32_t CHARTCREATE(TVQTYPE *, intptr_t *) { return 1; }
int32_t CHARTTYPE(intptr_t *, const char *, int32_t) { return 1; }
int32_t CHARTHEADER(intptr_t *, const char *, int32_t) { return 1; }
int32_t CHARTLEGEND(intptr_t *, int32_t *, const char *, int32_t) { return 1; }
int32_t CHARTAXISLABELS(intptr_t *, int32_t *, const char *, int32_t) { return 1; }
int32_t CHARTTEMPLATESTRING(intptr_t *, const char *, int32_t) { return 1; }
int32_t CHARTHISTOBINS(intptr_t *, int32_t *) { return 1; }
int32_t CHARTDISPLAY(intptr_t *) { return 1; }
int32_t CHARTDELETE(intptr_t *) { return 1; }
int32_t CHART2CREATE(intptr_t *) { return 1; }
int32_t CHART2TYPE(intptr_t *, const char *, int32_t) { return 1; }
int32_t CHART2TITLE(intptr_t *, const char *, int32_t) { return 1; }
int32_t CHART2XAXISTITLE(intptr_t *, const char *, int32_t) { return 1; }
int32_t CHART2YAXISTITLE(intptr_t *, const char *, int32_t) { return 1; }
int32_t CHART2ZAXISTITLE(intptr_t *, const char *, int32_t) { return 1; }
int32_t CHART2LEGENDS(intptr_t *, int32_t *, const char *, int32_t) { return 1; }
int32_t CHART2LABELS(intptr_t *, int32_t *, const char *) { return 1; }
int32_t CHART2YAXISLABELS(intptr_t *, int32_t *, const char *) { return 1; }
int32_t CHART2LOADDATA(intptr_t *, int32_t *, double *) { return 1; }
int32_t CHART2LOADGROUPDATA(intptr_t *, int32_t *, int32_t *) { return 1; }
int32_t CHART2LOADOBJECTDATA(intptr_t *, int32_t *, int32_t *) { return 1; }
int32_t CHART2HISTOBINS(intptr_t *, int32_t *) { return 1; }
int32_t CHART2GANTTTASKS(intptr_t *, int32_t *) { return 1; }
int32_t CHART2STACKEDBARDIR(intptr_t *, int32_t *) { return 1; }
int32_t CHART2TORNADOBASE(intptr_t *, double *) { return 1; }
int32_t CHART2SHOW(intptr_t *) { return 1; }
int32_t CHART2DELETE(intptr_t *) { return 1; }
}
