/*
 * service.h - the engine's only way into the optimization library: one
 * wrapper per library function, taking every argument by address, reading
 * the handle from its cell in TVQTYPE (PXHANDLES) and returning the library's
 * result unchanged. A library routine that this build of the library does
 * not provide answers PXW_UNAVAILABLE (the library's code 2029, "feature not
 * supported"), so callers report it like any failing call (message 191).
 */
#ifndef TAVR_SERVICE_H
#define TAVR_SERVICE_H

#include <stdint.h>

#include "engine_export.h"

struct TVQTYPE;

enum : int32_t { PXW_UNAVAILABLE = 2029 };

TVQ_EXPORT int32_t CREATEPEXOR(TVQTYPE *tvq);

/* Environment, models and errors (the handle cells are tvq->pxEnv, tvq->pxModel). */
int32_t pxw_delete_env(TVQTYPE *tvq);
intptr_t pxw_create_model(TVQTYPE *tvq, int32_t *err);
int32_t pxw_delete_model(TVQTYPE *tvq);
void pxw_get_version_info(char *version, char *build);
int32_t pxw_get_error_message(TVQTYPE *tvq, int32_t *code, char *text);
int32_t pxw_set_x_solver_library(TVQTYPE *tvq, int32_t *kind, const char *name);

/* Parameters */
int32_t pxw_set_env_int_parameter(TVQTYPE *tvq, int32_t *id, int32_t *value);
int32_t pxw_set_env_dou_parameter(TVQTYPE *tvq, int32_t *id, double *value);
int32_t pxw_set_model_int_parameter(TVQTYPE *tvq, int32_t *id, int32_t *value);
int32_t pxw_set_model_dou_parameter(TVQTYPE *tvq, int32_t *id, double *value);
int32_t pxw_set_model_stoc_int_parameter(TVQTYPE *tvq, int32_t *id, int32_t *value);
int32_t pxw_set_model_stoc_dou_parameter(TVQTYPE *tvq, int32_t *id, double *value);
int32_t pxw_get_model_int_parameter(TVQTYPE *tvq, int32_t *id, int32_t *value);
int32_t pxw_read_model_parameter(TVQTYPE *tvq, const char *file);
int32_t pxw_write_model_parameter(TVQTYPE *tvq, const char *file);

/* Calendar */
void pxw_date_set_base_date(int32_t *year, int32_t *month, int32_t *day);

/* Helpers of the layer */
int32_t pxw_stub_2029(void *a, void *b);
void c_pack_names(char *buffer, int32_t *ends, char **names, int32_t count);

/* Reports a failed library call (code > 0) as message 191 with the routine
 * name, unless *reported is already true (-1); then sets it. */
void CHKPXERR(TVQTYPE *tvq, int32_t *code, int32_t *reported);
void core_pxfail(TVQTYPE *tvq, const char *routine, int32_t code);

#endif
