/* engine_export.h - how the engine marks the routines it exports. */
#ifndef TAVR_ENGINE_EXPORT_H
#define TAVR_ENGINE_EXPORT_H
#if defined(__GNUC__)
#define TVQ_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define TVQ_EXPORT extern "C"
#endif
#endif
