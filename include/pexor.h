/*
 * pexor.h - the public interface of the callable optimization library
 * (libpexor14_0.so): types, identifiers, error codes and every exported
 * function. C calling convention; all functions return an error code unless
 * stated otherwise (0 = success).
 */
#ifndef PEXOR_H
#define PEXOR_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define PXAPI __attribute__((visibility("default")))
#else
#define PXAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Opaque handles ------------------------------------------------------ */
typedef struct pxEnv PXenv;
typedef struct pxModel PXmodel;
typedef struct pxEnv *pPXenv;
typedef struct pxModel *pPXmodel;

/* Log callbacks of an environment and of a model. */
typedef void (*PXenvLogfunc)(pPXenv pEnv, char *pszLine, void *pUserData);
typedef void (*PXmodelLogfunc)(pPXmodel pModel, char *pszLine, void *pUserData);
typedef void (*PXexitFunc)(pPXenv pEnv, void *pUserData);

/* ---- Error codes (PXERR_) ------------------------------------------------ */
#define PXERR_NO_ERROR                                     0
#define PXERR_OUT_OF_MEMORY                                2001
#define PXERR_CANNOT_OPEN_FILE                             2002
#define PXERR_BAD_MPS_FILE                                 2003
#define PXERR_BAD_CONSTRAINT_TYPE                          2004
#define PXERR_BAD_MODEL                                    2005
#define PXERR_BAD_SOLVER_TYPE                              2006
#define PXERR_BAD_OBJECTIVE_SENSE                          2007
#define PXERR_BAD_MPI_FILE                                 2008
#define PXERR_INFO_NOT_AVAILABLE                           2009
#define PXERR_ILLEGAL_NULL_POINTER                         2010
#define PXERR_UNABLE_TO_SET_PARAM                          2011
#define PXERR_INDEX_OUT_OF_RANGE                           2012
#define PXERR_ERRMSG_FILE_NOT_FOUND                        2013
#define PXERR_VARIABLE_NOT_FOUND                           2014
#define PXERR_INTERNAL_ERROR                               2015
#define PXERR_ITER_LIMIT                                   2016
#define PXERR_TIME_LIMIT                                   2017
#define PXERR_NOT_CONVEX                                   2018
#define PXERR_NUMERIC_INSTABILITY                          2019
#define PXERR_STEP_TOO_SMALL                               2021
#define PXERR_USER_INTERRUPT                               2023
#define PXERR_PARAMETER_OUT_OF_RANGE                       2024
#define PXERR_ERROR_IN_INPUT                               2025
#define PXERR_NOT_SUPPORTED                                2029
#define PXERR_ALREADY_LOADED                               2030
#define PXERR_NO_MODEL_LOADED                              2031
#define PXERR_INDEX_DUPLICATE                              2032
#define PXERR_INSTRUCT_NOT_LOADED                          2033
#define PXERR_BRANCH_LIMIT                                 2037
#define PXERR_GOP_FUNC_NOT_SUPPORTED                       2038
#define PXERR_GOP_BRANCH_LIMIT                             2039
#define PXERR_BAD_DECOMPOSITION_TYPE                       2040
#define PXERR_BAD_VARIABLE_BASIS_VALUE                     2042
#define PXERR_BAD_VARIABLE_BASIS_STATUS                    2043
#define PXERR_BAD_VARIABLE_TYPE                            2041
#define PXERR_INVALID_BASIS                                2044
#define PXERR_BAD_SLACK_BASIS_STATUS                       2045
#define PXERR_ALREADY_A_BLOCK                              2046
#define PXERR_OUT_OF_ALLOWED_RANGE                         2047
#define PXERR_BAD_COLUMN_STARTS                            2048
#define PXERR_COLUMN_INDEX_OUT_OF_RANGE                    2049
#define PXERR_BAD_COLUMN_LENGTHS                           2050
#define PXERR_INVALID_ERRORCODE                            2051
#define PXERR_ROW_INDEX_OUT_OF_RANGE                       2052
#define PXERR_TOTAL_NONZCOUNT                              2053
#define PXERR_MODEL_NOT_LINEAR                             2054
#define PXERR_USER_FUNCTION_NOT_SET                        2056
#define PXERR_STRING_OPERATION                             2058
#define PXERR_STRING_ALREADY_LOADED                        2059
#define PXERR_STRING_NOT_LOADED                            2060
#define PXERR_INSTRUCT_ELEMENT_COUNT                       2064
#define PXERR_INSTRUCT_TOO_SHORT                           2065
#define PXERR_INSTRUCT_BOUND_CONFLICT                      2066
#define PXERR_INSTRUCT_SYNTAX_ERROR                        2067
#define PXERR_COL_TOKEN_NOT_FOUND                          2068
#define PXERR_ROW_TOKEN_NOT_FOUND                          2069
#define PXERR_NAME_TOKEN_NOT_FOUND                         2070
#define PXERR_INCOMPATIBLE_DECOMPOSITION                   2072
#define PXERR_NO_MULTITHREAD_SUPPORT                       2073
#define PXERR_INVALID_PARAMETER                            2074
#define PXERR_INVALID_THREAD_COUNT                         2075
#define PXERR_COLUMN_LIMIT                                 2076
#define PXERR_QCDATA_NOT_LOADED                            2077
#define PXERR_NO_QCDATA_IN_ROW                             2078
#define PXERR_XSOLVER_LOAD                                 2080
#define PXERR_XSOLVER_NO_FILENAME                          2081
#define PXERR_XSOLVER_ALREADY_LOADED                       2082
#define PXERR_XSOLVER_FUNC_NOT_INSTALLED                   2083
#define PXERR_XSOLVER_LIB_NOT_INSTALLED                    2084
#define PXERR_ZLIB_LOAD                                    2085
#define PXERR_XSOLVER_ENV_NOT_CREATED                      2086
#define PXERR_SOLPOOL_EMPTY                                2087
#define PXERR_SOLPOOL_FULL                                 2088
#define PXERR_SOL_LIMIT                                    2089
#define PXERR_TUNER_NOT_SETUP                              2090
#define PXERR_XSOLVER_UNKNOWN                              2091
#define PXERR_XSOLVER_BAD_VERSION                          2092
#define PXERR_FDE_NOT_INSTALLED                            2093
#define PXERR_XSOLVER_MODEL_TYPE                           2094
#define PXERR_LDLT_ERROR                                   2201
#define PXERR_LDLT_EMPTY_COLUMN                            2202
#define PXERR_LDLT_INVALID_MATRIX_DATA                     2203
#define PXERR_LDLT_INVALID_MATRIX_VECTOR_DIMENSION         2204
#define PXERR_LDLT_MATRIX_VECTOR_EMPTY                     2205
#define PXERR_LDLT_MATRIX_NOT_SYMMETRIC                    2206
#define PXERR_LDLT_MATRIX_ZERO_DIAGONAL                    2207
#define PXERR_LDLT_INVALID_PERMUTATION                     2208
#define PXERR_LDLT_DUPLICATE_ELEMENTS                      2209
#define PXERR_LDLT_RANK_DEFICIENCY                         2210
#define PXERR_STOC_CORE_FILE_MODEL_ERROR                   2301
#define PXERR_STOC_TIME_FILE_MODEL_ERROR                   2302
#define PXERR_STOC_STOC_FILE_MODEL_ERROR                   2303
#define PXERR_STOC_CORE_MPI_FILE_MODEL                     2304
#define PXERR_STOC_STOC_FILE_ASSOCIATED_CORE               2305
#define PXERR_STOC_UNABLE_OPEN_CORE_FILE                   2306
#define PXERR_STOC_UNABLE_OPEN_TIME_FILE                   2307
#define PXERR_STOC_UNABLE_OPEN_STOC_FILE                   2308
#define PXERR_STOC_MODEL_NOT_LOADED                        2309
#define PXERR_STOC_SPAR_NOT_FOUND_IN_STOC                  2310
#define PXERR_STOC_SPAR_NOT_FOUND_IN_TIME                  2311
#define PXERR_STOC_SCENARIO_INDEX_OUT_SEQUENCE             2312
#define PXERR_STOC_MODEL_DATA_ALREADY_LOADED               2313
#define PXERR_STOC_SCENARIO_CDF_INVALID_E                  2314
#define PXERR_STOC_NO_SPARS_IN_CORE                        2315
#define PXERR_STOC_SPAR_COUNT_CORE_TIME                    2316
#define PXERR_STOC_PARAMETER_INDEX_INVALID                 2317
#define PXERR_STOC_SPAR_UNEXPECTED_IN_TIME                 2318
#define PXERR_STOC_SPAR_COUNT_TIME_STOC                    2319
#define PXERR_STOC_PARAMETER_HAVE_VALID_OUTCOME            2320
#define PXERR_STOC_REQUESTED_INFORMATION_UNAVAILABLE       2321
#define PXERR_STOC_BAD_BOUND_NAME                          2322
#define PXERR_STOC_BAD_OBJECTIVE_NAME                      2323
#define PXERR_STOC_BAD_RHS_NAME                            2324
#define PXERR_STOC_BAD_RANGE_NAME                          2325
#define PXERR_STOC_STOC_FILE_HAVE_EXPECTED                 2326
#define PXERR_STOC_STOC_FILE_HAVE_ROOT                     2327
#define PXERR_STOC_NODE_MODEL_UNBOUNDED                    2328
#define PXERR_STOC_NODE_MODEL_INFEASIBLE                   2329
#define PXERR_STOC_MODEL_MANY_SCENARIOS_SOLVE              2330
#define PXERR_STOC_NODE_MODELS_HAVE_IRRECOVERABLE          2331
#define PXERR_STOC_AGGREGATION_STRUCTURE_COMPATIBLE_MODEL  2332
#define PXERR_STOC_EVENT_TREE_EITHER_INITIALIZED           2333
#define PXERR_STOC_STAGE_INDEX_INVALID                     2334
#define PXERR_STOC_ALGORITHM_METHOD_INVALID_SUPPORTED      2335
#define PXERR_STOC_NUMBER_STAGES_CORE_MODEL                2336
#define PXERR_STOC_UNDERLYING_MODEL_INVALID_TEMPORAL       2337
#define PXERR_STOC_NUMBER_STAGES_TIME_STRUCTURE            2338
#define PXERR_STOC_CORE_TIME_DATA_INCONSISTENT             2339
#define PXERR_STOC_STRUCTURE_INVALID_CDF                   2340
#define PXERR_STOC_DISTRIBUTION_TYPE_INVALID_SUPPORTED     2341
#define PXERR_STOC_SCALE_PARAMETER_DISTRIBUTION_OUT        2342
#define PXERR_STOC_SHAPE_PARAMETER_DISTRIBUTION_OUT        2343
#define PXERR_STOC_PROBABABILITY_VALUE_INVALID             2344
#define PXERR_STOC_DERIVATIVE_INFORMATION_UNAVAILABLE      2345
#define PXERR_STOC_STANDARD_DEVIATION_INVALID              2346
#define PXERR_STOC_VALUE_INVALID                           2347
#define PXERR_STOC_PARAMETERS_INVALID_GIVEN_DISTRIBUTION   2348
#define PXERR_STOC_ITERATION_LIMIT_REACHED_DURING          2349
#define PXERR_STOC_GIVEN_ARRAY_OUT_BOUNDS                  2350
#define PXERR_STOC_NO_LIMITING_PDF                         2351
#define PXERR_STOC_RG_NOT_SET                              2352
#define PXERR_STOC_DISTRIBUTION_FUNCTION_VALUE_TRUNCATED   2353
#define PXERR_STOC_STOC_FILE_PARAMETER_VALUE               2354
#define PXERR_STOC_DISTRIBUTION_INVALID_NUMBER_PARAMETERS  2355
#define PXERR_STOC_CORE_FILE_MODEL_TEMPORAL                2357
#define PXERR_STOC_SAMPLE_SIZE_INVALID                     2358
#define PXERR_STOC_NODE_PROBABILITY_CANNOT_COMPUTED        2359
#define PXERR_STOC_EVENT_TREE_EXCEEDS_MAXIMUM              2360
#define PXERR_STOC_CORRELATION_TYPE_INVALID                2361
#define PXERR_STOC_STAGES_NOT_SET                          2362
#define PXERR_STOC_MODEL_ALREADY_CONTAINS_SAMPLED          2363
#define PXERR_STOC_EVENTS_NOT_LOADED                       2364
#define PXERR_STOC_TREE_ALREADY_INITIALIZED                2365
#define PXERR_STOC_RG_SEED_NOT_SET                         2366
#define PXERR_STOC_ALL_SAMPLE_POINTS_SAMPLE                2367
#define PXERR_STOC_SAMPLING_SUPPORTED_MODELS_EXPLICIT      2368
#define PXERR_STOC_SAMPLE_POINTS_GENERATED_PARAMETER       2369
#define PXERR_STOC_SAMPLE_POINTS_ALREADY_GENERATED         2370
#define PXERR_STOC_SAMPLE_SIZES_SELECTED_SMALL             2371
#define PXERR_STOC_RG_ALREADY_SET                          2372
#define PXERR_STOC_SAMPLING_ALLOWED_RANDOM_PARAMETERS      2373
#define PXERR_STOC_PARAMETERS_ASSIGNED_STAGES              2374
#define PXERR_STOC_ROWS_ASSIGNED_STAGES                    2375
#define PXERR_STOC_COLUMNS_ASSIGNED_STAGES                 2376
#define PXERR_STOC_DEFAULT_SAMPLE_SIZES_PER                2377
#define PXERR_STOC_EMPTY_SCENARIO_DATA                     2378
#define PXERR_STOC_CORRELATION_STRUCTURE_INDUCED           2379
#define PXERR_STOC_DISCRETE_PDF_TABLE_LOADED               2380
#define PXERR_STOC_CONTINOUSLY_DISTRIBUTED_RANDOM_PARAMETERS 2381
#define PXERR_STOC_ROWS_ALREADY_BELONG_ANOTHER             2382
#define PXERR_STOC_CHANCE_CONSTRAINTS_LOADED               2383
#define PXERR_STOC_CUT_LIMIT_REACHED                       2384
#define PXERR_STOC_GA_INSTANCE_INITIALIZED                 2385
#define PXERR_STOC_EXISTS_ROWS_LOADED_ANY                  2386
#define PXERR_STOC_SAMPLE_ALREADY_ASSIGNED_SOURCE          2387
#define PXERR_STOC_USER_DEFINED_DISTRIBUTION_FUNCTION      2388
#define PXERR_STOC_SAMPLE_SUPPORT_FUNCTION_CALL            2389
#define PXERR_STOC_MAPPING_INSTRUCTIONS_LEADS_MULTIPLE     2390
#define PXERR_STOC_TWO_INSTRUCTIONS_MAPS_SAME              2391
#define PXERR_STOC_PARAMETER_EXPECTED_OBJECTIVE_FUNCTION   2392
#define PXERR_STOC_DISTRIBUTION_PARAMETERS_SAMPLE_SET      2393
#define PXERR_STOC_INPUT_INVALID                           2394
#define PXERR_MPS_MISSING_ROWS_TAG_FILE                    2577
#define PXERR_MPS_MISSING_COLUMNS_TAG_FILE                 2578
#define PXERR_MPS_MISSING_RHS_TAG_FILE                     2579
#define PXERR_MPS_MISSING_ENDATA_TAG_FILE                  2580
#define PXERR_MPS_MISSING_VALUE_ROW_SECTION                2581
#define PXERR_MPS_EXTRA_VALUE_ROW_SECTION                  2582
#define PXERR_MPS_MISSING_VALUE_COLUMNS_SECTION            2583
#define PXERR_MPS_EXTRA_VALUE_COLUNMS_SECTION              2584
#define PXERR_MPS_MISSING_VALUE_RHS_SECTION                2585
#define PXERR_MPS_EXTRA_VALUE_RHS_SECTION                  2586
#define PXERR_MPS_MISSING_VALUE_BOUNDS_SECTION             2587
#define PXERR_MPS_EXTRA_VALUE_BOUNDS_SECTION               2588
#define PXERR_MPS_INTEGER_VARIABLES_FILE                   2589
#define PXERR_MPS_BINARY_VARIABLES_FILE                    2590
#define PXERR_MPS_SEMI_CONTINUOUS_VARIABLES_FILE           2591
#define PXERR_MPS_UNKNOWN_TAG_BOUNDS_SECTION               2592
#define PXERR_MPS_MULTIPLE_OBJECTIVE_FUNTION_ROWS          2593
#define PXERR_MPS_COULD_SOLVE_CURRENT_SUB                  2594
#define PXERR_MPS_COULD_WRITE_BINARY_SOLUTION              2595
#define PXERR_MPS_COULD_READ_BINARY_SOLUTION               2596
#define PXERR_MPS_TRYING_READ_PAST_END                     2597
#define PXERR_SCRIPT                                       2700

/* ---- Parameter, information and status identifiers ---------------------- */
#define PX_INT_PARAMETER_TYPE    4
#define PX_DOUBLE_PARAMETER_TYPE 8
#define PX_PARCLASS_TUNPAR       4
#define PX_PARCLASS_ENV          1024
#define PX_PARCLASS_MODEL        2048

/* Decomposition (link) types of a block structure */
#define PX_LINK_BLOCKS_FREE 0
#define PX_LINK_BLOCKS_SELF 1
#define PX_LINK_BLOCKS_NONE 2
#define PX_LINK_BLOCKS_COLS 3
#define PX_LINK_BLOCKS_ROWS 4
#define PX_LINK_BLOCKS_BOTH 5

#define PX_STATUS_OPTIMAL                            1
#define PX_STATUS_BASIC_OPTIMAL                      2
#define PX_STATUS_INFEASIBLE                         3
#define PX_STATUS_UNBOUNDED                          4
#define PX_STATUS_FEASIBLE                           5
#define PX_STATUS_INFORUNB                           6
#define PX_STATUS_LOCAL_OPTIMAL                      8
#define PX_STATUS_NUMERICAL_ERROR                    11
#define PX_STATUS_UNKNOWN                            12
#define PX_STATUS_UNLOADED                           13
#define PX_STATUS_LOADED                             14

#define PX_METHOD_STOC_FREE                          -1
#define PX_METHOD_FREE                               0
#define PX_METHOD_STOC_DETEQ                         0
#define PX_METHOD_PSIMPLEX                           1
#define PX_METHOD_STOC_NBD                           1
#define PX_METHOD_DSIMPLEX                           2
#define PX_METHOD_STOC_ALD                           2
#define PX_METHOD_BARRIER                            3
#define PX_METHOD_NLP                                4
#define PX_METHOD_MIP                                5
#define PX_METHOD_MULTIS                             6
#define PX_METHOD_GOP                                7
#define PX_METHOD_IIS                                8
#define PX_METHOD_IUS                                9
#define PX_METHOD_SBD                                10
#define PX_METHOD_SPRINT                             11
#define PX_METHOD_GA                                 12

#define PX_BASTYPE_SBAS                              -4
#define PX_BASTYPE_FNUL                              -3
#define PX_BASTYPE_ATUP                              -2
#define PX_BASTYPE_ATLO                              -1
#define PX_BASTYPE_BAS                               0

#define PX_IINFO_VER_MAJOR                           990
#define PX_IINFO_VER_MINOR                           991
#define PX_IINFO_VER_BUILD                           992
#define PX_IINFO_VER_REVISION                        993
#define PX_IINFO_OBJSENSE                            1022
#define PX_IINFO_NUM_CONS                            11010
#define PX_IINFO_NUM_VARS                            11011
#define PX_IINFO_NUM_NONZ                            11012
#define PX_IINFO_NUM_BIN                             11013
#define PX_IINFO_NUM_INT                             11014
#define PX_IINFO_NUM_CONT                            11015
#define PX_IINFO_NUM_QC_NONZ                         11016
#define PX_IINFO_NUM_NLP_NONZ                        11017
#define PX_IINFO_NUM_NLPOBJ_NONZ                     11018
#define PX_IINFO_NUM_RDCONS                          11019
#define PX_IINFO_NUM_RDVARS                          11020
#define PX_IINFO_NUM_RDNONZ                          11021
#define PX_IINFO_NUM_RDINT                           11022
#define PX_IINFO_LEN_VARNAMES                        11023
#define PX_IINFO_LEN_CONNAMES                        11024
#define PX_IINFO_NUM_NLP_CONS                        11025
#define PX_IINFO_NUM_NLP_VARS                        11026
#define PX_IINFO_NUM_SUF_ROWS                        11027
#define PX_IINFO_NUM_IIS_ROWS                        11028
#define PX_IINFO_NUM_SUF_BNDS                        11029
#define PX_IINFO_NUM_IIS_BNDS                        11030
#define PX_IINFO_NUM_SUF_COLS                        11031
#define PX_IINFO_NUM_IUS_COLS                        11032
#define PX_IINFO_NUM_CONES                           11033
#define PX_IINFO_NUM_CONE_NONZ                       11034
#define PX_IINFO_LEN_CONENAMES                       11035
#define PX_IINFO_INST_VARNDX_MIN_COEF                11037
#define PX_IINFO_INST_CONNDX_MIN_COEF                11038
#define PX_IINFO_INST_VARNDX_MAX_COEF                11040
#define PX_IINFO_INST_CONNDX_MAX_COEF                11041
#define PX_IINFO_NUM_VARS_CARD                       11042
#define PX_IINFO_NUM_VARS_SOS1                       11043
#define PX_IINFO_NUM_VARS_SOS2                       11044
#define PX_IINFO_NUM_VARS_SOS3                       11045
#define PX_IINFO_NUM_VARS_SCONT                      11046
#define PX_IINFO_NUM_CONS_L                          11047
#define PX_IINFO_NUM_CONS_E                          11048
#define PX_IINFO_NUM_CONS_G                          11049
#define PX_IINFO_NUM_CONS_R                          11050
#define PX_IINFO_NUM_CONS_N                          11051
#define PX_IINFO_NUM_VARS_LB                         11052
#define PX_IINFO_NUM_VARS_UB                         11053
#define PX_IINFO_NUM_VARS_LUB                        11054
#define PX_IINFO_NUM_VARS_FR                         11055
#define PX_IINFO_NUM_VARS_FX                         11056
#define PX_IINFO_NUM_SPARS                           11059
#define PX_IINFO_NUM_SUF_INTS                        11062
#define PX_IINFO_NUM_IIS_INTS                        11063
#define PX_IINFO_METHOD                              11200
#define PX_IINFO_MODEL_STATUS                        11205
#define PX_IINFO_PRIMAL_STATUS                       11206
#define PX_IINFO_DUAL_STATUS                         11207
#define PX_IINFO_BASIC_STATUS                        11208
#define PX_IINFO_BAR_ITER                            11209
#define PX_IINFO_SIM_ITER                            11210
#define PX_IINFO_NLP_ITER                            11211
#define PX_IINFO_ELAPSED_TIME                        11212
#define PX_IINFO_MSW_PASS                            11214
#define PX_IINFO_MSW_NSOL                            11215
#define PX_IINFO_IPM_STATUS                          11216
#define PX_IINFO_NLP_CALL_FUN                        11221
#define PX_IINFO_NLP_CALL_DEV                        11222
#define PX_IINFO_NLP_CALL_HES                        11223
#define PX_IINFO_BAR_THREADS                         11229
#define PX_IINFO_NLP_THREADS                         11230
#define PX_IINFO_SIM_THREADS                         11231
#define PX_IINFO_ARCH_ID                             11237
#define PX_IINFO_LPTOOL                              11241
#define PX_IINFO_MIP_STATUS                          11300
#define PX_IINFO_MIP_SIM_ITER                        11303
#define PX_IINFO_MIP_BAR_ITER                        11304
#define PX_IINFO_MIP_NLP_ITER                        11305
#define PX_IINFO_MIP_BRANCHCOUNT                     11306
#define PX_IINFO_MIP_NEWIPSOL                        11307
#define PX_IINFO_MIP_LPCOUNT                         11308
#define PX_IINFO_MIP_ACTIVENODES                     11309
#define PX_IINFO_MIP_LTYPE                           11310
#define PX_IINFO_MIP_AOPTTIMETOSTOP                  11311
#define PX_IINFO_MIP_NUM_TOTAL_CUTS                  11312
#define PX_IINFO_MIP_GUB_COVER_CUTS                  11313
#define PX_IINFO_MIP_FLOW_COVER_CUTS                 11314
#define PX_IINFO_MIP_LIFT_CUTS                       11315
#define PX_IINFO_MIP_PLAN_LOC_CUTS                   11316
#define PX_IINFO_MIP_DISAGG_CUTS                     11317
#define PX_IINFO_MIP_KNAPSUR_COVER_CUTS              11318
#define PX_IINFO_MIP_LATTICE_CUTS                    11319
#define PX_IINFO_MIP_GOMORY_CUTS                     11320
#define PX_IINFO_MIP_COEF_REDC_CUTS                  11321
#define PX_IINFO_MIP_GCD_CUTS                        11322
#define PX_IINFO_MIP_OBJ_CUT                         11323
#define PX_IINFO_MIP_BASIS_CUTS                      11324
#define PX_IINFO_MIP_CARDGUB_CUTS                    11325
#define PX_IINFO_MIP_CLIQUE_CUTS                     11326
#define PX_IINFO_MIP_CONTRA_CUTS                     11327
#define PX_IINFO_MIP_GUB_CONS                        11328
#define PX_IINFO_MIP_GLB_CONS                        11329
#define PX_IINFO_MIP_PLANTLOC_CONS                   11330
#define PX_IINFO_MIP_DISAGG_CONS                     11331
#define PX_IINFO_MIP_SB_CONS                         11332
#define PX_IINFO_MIP_IKNAP_CONS                      11333
#define PX_IINFO_MIP_KNAP_CONS                       11334
#define PX_IINFO_MIP_NLP_CONS                        11335
#define PX_IINFO_MIP_CONT_CONS                       11336
#define PX_IINFO_MIP_SOLSTATUS_LAST_BRANCH           11350
#define PX_IINFO_MIP_HEU_LEVEL                       11352
#define PX_IINFO_MIP_THREADS                         11367
#define PX_IINFO_MIP_STRATEGY_MASK                   11374
#define PX_IINFO_GOP_SIM_ITER                        11601
#define PX_IINFO_GOP_BAR_ITER                        11602
#define PX_IINFO_GOP_NLP_ITER                        11603
#define PX_IINFO_GOP_STATUS                          11605
#define PX_IINFO_GOP_LPCOUNT                         11606
#define PX_IINFO_GOP_NLPCOUNT                        11607
#define PX_IINFO_GOP_MIPCOUNT                        11608
#define PX_IINFO_GOP_NEWSOL                          11609
#define PX_IINFO_GOP_BOX                             11610
#define PX_IINFO_GOP_BBITER                          11611
#define PX_IINFO_GOP_SUBITER                         11612
#define PX_IINFO_GOP_MIPBRANCH                       11613
#define PX_IINFO_GOP_ACTIVEBOXES                     11614
#define PX_IINFO_GOP_TOT_TIME                        11615
#define PX_IINFO_GOP_MAXDEPTH                        11616
#define PX_IINFO_GOP_THREADS                         11631
#define PX_IINFO_CUR_ITER                            11703
#define PX_IINFO_CUR_STATUS                          11705
#define PX_IINFO_CUR_LP_COUNT                        11706
#define PX_IINFO_CUR_BRANCH_COUNT                    11707
#define PX_IINFO_CUR_ACTIVE_COUNT                    11708
#define PX_IINFO_CUR_NLP_COUNT                       11709
#define PX_IINFO_CUR_MIP_COUNT                       11710
#define PX_IINFO_CUR_CUT_COUNT                       11711
#define PX_IINFO_GEN_NONZ_TTL                        11801
#define PX_IINFO_GEN_NONZ_NL                         11802
#define PX_IINFO_GEN_ROW_NL                          11803
#define PX_IINFO_GEN_VAR_NL                          11804
#define PX_IINFO_IIS_BAR_ITER                        11850
#define PX_IINFO_IIS_SIM_ITER                        11851
#define PX_IINFO_IIS_NLP_ITER                        11852
#define PX_IINFO_IIS_TOT_TIME                        11856
#define PX_IINFO_IIS_ACT_NODE                        11857
#define PX_IINFO_IIS_LPCOUNT                         11858
#define PX_IINFO_IIS_NLPCOUNT                        11859
#define PX_IINFO_IIS_MIPCOUNT                        11860
#define PX_IINFO_IIS_THREADS                         11861
#define PX_IINFO_IUS_BAR_ITER                        11875
#define PX_IINFO_IUS_SIM_ITER                        11876
#define PX_IINFO_IUS_NLP_ITER                        11877
#define PX_IINFO_IUS_TOT_TIME                        11881
#define PX_IINFO_IUS_ACT_NODE                        11882
#define PX_IINFO_IUS_LPCOUNT                         11883
#define PX_IINFO_IUS_NLPCOUNT                        11884
#define PX_IINFO_IUS_MIPCOUNT                        11885
#define PX_IINFO_IUS_THREADS                         11886
#define PX_IINFO_ERR_OPTIM                           11999
#define PX_IINFO_STOC_SIM_ITER                       13207
#define PX_IINFO_STOC_BAR_ITER                       13208
#define PX_IINFO_STOC_NLP_ITER                       13209
#define PX_IINFO_STOC_STATUS                         13218
#define PX_IINFO_STOC_NUM_SCENARIOS                  13220
#define PX_IINFO_STOC_NUM_STAGES                     13222
#define PX_IINFO_STOC_NUM_NBF_CUTS                   13244
#define PX_IINFO_STOC_NUM_NBO_CUTS                   13245
#define PX_IINFO_STOC_THREADS                        13341
#define PX_IINFO_STOC_NUM_BUCKETS                    13345

#define PX_DINFO_INST_VAL_MIN_COEF                   11036
#define PX_DINFO_INST_VAL_MAX_COEF                   11039
#define PX_DINFO_OBJWEIGHT                           11074
#define PX_DINFO_OBJABSTOL                           11077
#define PX_DINFO_POBJ                                11201
#define PX_DINFO_DOBJ                                11202
#define PX_DINFO_PINFEAS                             11203
#define PX_DINFO_DINFEAS                             11204
#define PX_DINFO_MSW_POBJ                            11213
#define PX_DINFO_IPM_POBJ                            11217
#define PX_DINFO_IPM_DOBJ                            11218
#define PX_DINFO_IPM_PINFEAS                         11219
#define PX_DINFO_IPM_DINFEAS                         11220
#define PX_DINFO_MIP_OBJ                             11301
#define PX_DINFO_MIP_BESTBOUND                       11302
#define PX_DINFO_MIP_TOT_TIME                        11347
#define PX_DINFO_MIP_OPT_TIME                        11348
#define PX_DINFO_MIP_HEU_TIME                        11349
#define PX_DINFO_MIP_SOLOBJVAL_LAST_BRANCH           11351
#define PX_DINFO_MIP_PFEAS                           11353
#define PX_DINFO_MIP_INTPFEAS                        11354
#define PX_DINFO_GOP_OBJ                             11600
#define PX_DINFO_GOP_BESTBOUND                       11604
#define PX_DINFO_GOP_SIM_ITER                        11619
#define PX_DINFO_GOP_BAR_ITER                        11620
#define PX_DINFO_GOP_NLP_ITER                        11621
#define PX_DINFO_GOP_LPCOUNT                         11622
#define PX_DINFO_GOP_NLPCOUNT                        11623
#define PX_DINFO_GOP_MIPCOUNT                        11624
#define PX_DINFO_GOP_BBITER                          11625
#define PX_DINFO_GOP_SUBITER                         11626
#define PX_DINFO_GOP_MIPBRANCH                       11627
#define PX_DINFO_GOP_FIRST_TIME                      11628
#define PX_DINFO_GOP_BEST_TIME                       11629
#define PX_DINFO_SUB_OBJ                             11700
#define PX_DINFO_SUB_PINF                            11701
#define PX_DINFO_CUR_OBJ                             11702
#define PX_DINFO_CUR_BEST_BOUND                      11704
#define PX_DINFO_CUR_ITER                            11712
#define PX_DINFO_CUR_TIME                            11713
#define PX_DINFO_GEN_PERCENT                         11800
#define PX_DINFO_STOC_EVOBJ                          13201
#define PX_DINFO_STOC_EVPI                           13202
#define PX_DINFO_STOC_PINFEAS                        13203
#define PX_DINFO_STOC_DINFEAS                        13204
#define PX_DINFO_STOC_TOTAL_TIME                     13217
#define PX_DINFO_STOC_NUM_SCENARIOS                  13221
#define PX_DINFO_STOC_NUM_COLS_DETEQI                13231
#define PX_DINFO_STOC_NUM_ROWS_DETEQI                13233
#define PX_DINFO_STOC_EVMU                           13287

#define PX_SINFO_NLP_THREAD_LOAD                     11233
#define PX_SINFO_MIP_THREAD_LOAD                     11368
#define PX_SINFO_GOP_THREAD_LOAD                     11632
#define PX_SINFO_MODEL_FILENAME                      12950
#define PX_SINFO_MODEL_SOURCE                        12951
#define PX_SINFO_STOC_FILENAME                       12954
#define PX_SINFO_STOC_THREAD_LOAD                    13344

#define PX_IPARAM_VER_MAJOR                          990
#define PX_IPARAM_VER_MINOR                          991
#define PX_IPARAM_VER_BUILD                          992
#define PX_IPARAM_VER_REVISION                       993
#define PX_IPARAM_VER_NUMBER                         999
#define PX_IPARAM_OBJSENSE                           1022
#define PX_DPARAM_CALLBACKFREQ                       1023
#define PX_DPARAM_OBJPRINTMUL                        1024
#define PX_IPARAM_CHECK_FOR_ERRORS                   1025
#define PX_IPARAM_ALLOW_CNTRLBREAK                   1026
#define PX_IPARAM_DECOMPOSITION_TYPE                 1027
#define PX_IPARAM_BARRIER_SOLVER                     1033
#define PX_IPARAM_MPS_OBJ_WRITESTYLE                 1036
#define PX_IPARAM_SOL_REPORT_STYLE                   1038
#define PX_IPARAM_INSTRUCT_LOADTYPE                  1039
#define PX_IPARAM_STRING_LENLMT                      1042
#define PX_IPARAM_USE_NAMEDATA                       1043
#define PX_IPARAM_COPY_MODE                          1046
#define PX_IPARAM_SBD_NUM_THREADS                    1047
#define PX_IPARAM_NUM_THREADS                        1048
#define PX_IPARAM_MULTITHREAD_MODE                   1049
#define PX_IPARAM_FIND_BLOCK                         1050
#define PX_IPARAM_PROFILER_LEVEL                     1051
#define PX_IPARAM_INSTRUCT_READMODE                  1052
#define PX_IPARAM_INSTRUCT_SUBOUT                    1053
#define PX_IPARAM_SOLPOOL_LIM                        1054
#define PX_IPARAM_FIND_SYMMETRY_LEVEL                1055
#define PX_IPARAM_FIND_SYMMETRY_PRINT_LEVEL          1056
#define PX_IPARAM_TUNER_PRINT_LEVEL                  1057
#define PX_IPARAM_DEFAULT_SEED                       1058
#define PX_IPARAM_XSOLVER_LOG_LEVEL                  1059
#define PX_IPARAM_SOLVER_IUSOL                       1251
#define PX_IPARAM_SOLVER_TIMLMT                      1252
#define PX_DPARAM_SOLVER_CUTOFFVAL                   1253
#define PX_DPARAM_SOLVER_FEASTOL                     1254
#define PX_IPARAM_SOLVER_RESTART                     1255
#define PX_IPARAM_SOLVER_IPMSOL                      1256
#define PX_DPARAM_SOLVER_OPTTOL                      1257
#define PX_IPARAM_SOLVER_USECUTOFFVAL                1258
#define PX_IPARAM_SOLVER_PRE_ELIM_FILL               1259
#define PX_DPARAM_SOLVER_TIMLMT                      1260
#define PX_IPARAM_SOLVER_CONCURRENT_OPTMODE          1261
#define PX_DPARAM_SOLVER_PERT_FEASTOL                1262
#define PX_IPARAM_SOLVER_PARTIALSOL_LEVEL            1263
#define PX_IPARAM_SOLVER_MODE                        1264
#define PX_IPARAM_SOLVER_METHOD                      1265
#define PX_IPARAM_SOLVER_DUALSOL                     1266
#define PX_IPARAM_IIS_ANALYZE_LEVEL                  1550
#define PX_IPARAM_IUS_ANALYZE_LEVEL                  1551
#define PX_IPARAM_IIS_TOPOPT                         1552
#define PX_IPARAM_IIS_REOPT                          1553
#define PX_IPARAM_IIS_USE_SFILTER                    1554
#define PX_IPARAM_IIS_PRINT_LEVEL                    1555
#define PX_IPARAM_IIS_INFEAS_NORM                    1556
#define PX_IPARAM_IIS_ITER_LIMIT                     1557
#define PX_DPARAM_IIS_ITER_LIMIT                     1558
#define PX_IPARAM_IIS_TIME_LIMIT                     1559
#define PX_IPARAM_IIS_METHOD                         1560
#define PX_IPARAM_IIS_USE_EFILTER                    1561
#define PX_IPARAM_IIS_USE_GOP                        1562
#define PX_IPARAM_IIS_NUM_THREADS                    1563
#define PX_IPARAM_IIS_GETMODE                        1564
#define PX_IPARAM_FMT_ISSQL                          1590
#define PX_IPARAM_NLP_SOLVE_AS_LP                    2500
#define PX_IPARAM_NLP_SOLVER                         2501
#define PX_IPARAM_NLP_SUBSOLVER                      2502
#define PX_IPARAM_NLP_PRINTLEVEL                     2503
#define PX_DPARAM_NLP_PSTEP_FINITEDIFF               2504
#define PX_IPARAM_NLP_DERIV_DIFFTYPE                 2505
#define PX_DPARAM_NLP_FEASTOL                        2506
#define PX_DPARAM_NLP_REDGTOL                        2507
#define PX_IPARAM_NLP_USE_CRASH                      2508
#define PX_IPARAM_NLP_USE_STEEPEDGE                  2509
#define PX_IPARAM_NLP_USE_SLP                        2510
#define PX_IPARAM_NLP_USE_SELCONEVAL                 2511
#define PX_IPARAM_NLP_PRELEVEL                       2512
#define PX_IPARAM_NLP_ITRLMT                         2513
#define PX_IPARAM_NLP_LINEARZ                        2514
#define PX_IPARAM_NLP_LINEARITY                      2515
#define PX_IPARAM_NLP_STARTPOINT                     2516
#define PX_IPARAM_NLP_CONVEXRELAX                    2517
#define PX_IPARAM_NLP_CR_ALG_REFORM                  2518
#define PX_IPARAM_NLP_QUADCHK                        2519
#define PX_IPARAM_NLP_AUTODERIV                      2520
#define PX_IPARAM_NLP_MAXLOCALSEARCH                 2521
#define PX_IPARAM_NLP_CONVEX                         2522
#define PX_IPARAM_NLP_CONOPT_VER                     2523
#define PX_IPARAM_NLP_USE_PEXOR_CRASH                2524
#define PX_IPARAM_NLP_STALL_ITRLMT                   2525
#define PX_IPARAM_NLP_AUTOHESS                       2526
#define PX_IPARAM_NLP_FEASCHK                        2527
#define PX_DPARAM_NLP_ITRLMT                         2528
#define PX_IPARAM_NLP_MAXSUP                         2529
#define PX_IPARAM_NLP_MSW_SOLIDX                     2530
#define PX_IPARAM_NLP_ITERS_PER_LOGLINE              2531
#define PX_IPARAM_NLP_MAX_RETRY                      2532
#define PX_IPARAM_NLP_MSW_NORM                       2533
#define PX_IPARAM_NLP_MSW_POPSIZE                    2534
#define PX_IPARAM_NLP_MSW_MAXPOP                     2535
#define PX_IPARAM_NLP_MSW_MAXNOIMP                   2536
#define PX_IPARAM_NLP_MSW_FILTMODE                   2537
#define PX_DPARAM_NLP_MSW_POXDIST_THRES              2538
#define PX_DPARAM_NLP_MSW_EUCDIST_THRES              2539
#define PX_DPARAM_NLP_MSW_XNULRAD_FACTOR             2540
#define PX_DPARAM_NLP_MSW_XKKTRAD_FACTOR             2541
#define PX_IPARAM_NLP_MAXLOCALSEARCH_TREE            2542
#define PX_IPARAM_NLP_MSW_NUM_THREADS                2543
#define PX_IPARAM_NLP_MSW_RG_SEED                    2544
#define PX_IPARAM_NLP_MSW_PREPMODE                   2545
#define PX_IPARAM_NLP_MSW_RMAPMODE                   2546
#define PX_IPARAM_NLP_XSMODE                         2547
#define PX_DPARAM_NLP_MSW_OVERLAP_RATIO              2548
#define PX_DPARAM_NLP_INF                            2549
#define PX_IPARAM_NLP_IPM2GRG                        2550
#define PX_IPARAM_NLP_USE_SDP                        2551
#define PX_IPARAM_NLP_LINEARZ_WB_CONSISTENT          2552
#define PX_DPARAM_NLP_CUTOFFOBJ                      2553
#define PX_IPARAM_NLP_USECUTOFFOBJ                   2554
#define PX_IPARAM_NLP_CONIC_REFORM                   2555
#define PX_IPARAM_NLP_QP_REFORM_LEVEL                2556
#define PX_DPARAM_IPM_TOL_INFEAS                     3150
#define PX_DPARAM_IPM_TOL_PATH                       3151
#define PX_DPARAM_IPM_TOL_PFEAS                      3152
#define PX_DPARAM_IPM_TOL_REL_STEP                   3153
#define PX_DPARAM_IPM_TOL_PSAFE                      3154
#define PX_DPARAM_IPM_TOL_DFEAS                      3155
#define PX_DPARAM_IPM_TOL_DSAFE                      3156
#define PX_DPARAM_IPM_TOL_MU_RED                     3157
#define PX_DPARAM_IPM_BASIS_REL_TOL_S                3158
#define PX_DPARAM_IPM_BASIS_TOL_S                    3159
#define PX_DPARAM_IPM_BASIS_TOL_X                    3160
#define PX_DPARAM_IPM_BI_LU_TOL_REL_PIV              3161
#define PX_DPARAM_IPM_CO_TOL_INFEAS                  3162
#define PX_DPARAM_IPM_CO_TOL_PFEAS                   3163
#define PX_DPARAM_IPM_CO_TOL_DFEAS                   3164
#define PX_DPARAM_IPM_CO_TOL_MU_RED                  3165
#define PX_IPARAM_IPM_MAX_ITERATIONS                 3166
#define PX_IPARAM_IPM_OFF_COL_TRH                    3167
#define PX_IPARAM_IPM_NUM_THREADS                    3168
#define PX_IPARAM_IPM_CHECK_CONVEXITY                3169
#define PX_IPARAM_LP_SCALE                           4029
#define PX_IPARAM_LP_ITRLMT                          4030
#define PX_IPARAM_SPLEX_PPRICING                     4031
#define PX_IPARAM_SPLEX_REFACFRQ                     4032
#define PX_IPARAM_PROB_TO_SOLVE                      4034
#define PX_IPARAM_LP_PRINTLEVEL                      4035
#define PX_IPARAM_SPLEX_DPRICING                     4037
#define PX_IPARAM_SPLEX_DUAL_PHASE                   4040
#define PX_IPARAM_LP_PRELEVEL                        4041
#define PX_IPARAM_SPLEX_USE_EXTERNAL                 4044
#define PX_DPARAM_LP_ITRLMT                          4045
#define PX_DPARAM_LP_MIN_FEASTOL                     4060
#define PX_DPARAM_LP_MAX_FEASTOL                     4061
#define PX_DPARAM_LP_MIN_OPTTOL                      4062
#define PX_DPARAM_LP_MAX_OPTTOL                      4063
#define PX_DPARAM_LP_MIN_PIVTOL                      4064
#define PX_DPARAM_LP_MAX_PIVTOL                      4065
#define PX_DPARAM_LP_AIJ_ZEROTOL                     4066
#define PX_DPARAM_LP_PIV_ZEROTOL                     4067
#define PX_DPARAM_LP_PIV_BIGTOL                      4068
#define PX_DPARAM_LP_BIGM                            4069
#define PX_DPARAM_LP_BNDINF                          4070
#define PX_DPARAM_LP_INFINITY                        4071
#define PX_IPARAM_LP_PPARTIAL                        4072
#define PX_IPARAM_LP_DPARTIAL                        4073
#define PX_IPARAM_LP_DRATIO                          4074
#define PX_IPARAM_LP_PRATIO                          4075
#define PX_IPARAM_LP_RATRANGE                        4076
#define PX_IPARAM_LP_DPSWITCH                        4077
#define PX_IPARAM_LP_PALLOC                          4078
#define PX_IPARAM_LP_PRTFG                           4079
#define PX_IPARAM_LP_OPRFREE                         4080
#define PX_IPARAM_LP_SPRINT_SUB                      4081
#define PX_IPARAM_LP_XMODE                           4082
#define PX_IPARAM_LP_PCOLAL_FACTOR                   4083
#define PX_IPARAM_LP_MAXMERGE                        4084
#define PX_DPARAM_LP_PERTFACT                        4085
#define PX_DPARAM_LP_DYNOBJFACT                      4086
#define PX_IPARAM_LP_DYNOBJMODE                      4087
#define PX_DPARAM_LP_MERGEFACT                       4088
#define PX_IPARAM_LP_UMODE                           4089
#define PX_IPARAM_LP_SPRINT_MAXPASS                  4090
#define PX_IPARAM_LP_SPRINT_COLFACT                  4091
#define PX_IPARAM_LP_BASRECOV_METHOD                 4092
#define PX_IPARAM_LP_BASPOLISH_ITRLMT                4093
#define PX_IPARAM_LP_BASPOLISH_DEPTH                 4094
#define PX_IPARAM_LP_BASPOLISH_MODE                  4095
#define PX_IPARAM_LU_NUM_CANDITS                     4800
#define PX_IPARAM_LU_MAX_UPDATES                     4801
#define PX_IPARAM_LU_PRINT_LEVEL                     4802
#define PX_IPARAM_LU_UPDATE_TYPE                     4803
#define PX_IPARAM_LU_MODE                            4804
#define PX_IPARAM_LU_PIVMOD                          4806
#define PX_DPARAM_LU_EPS_DIAG                        4900
#define PX_DPARAM_LU_EPS_NONZ                        4901
#define PX_DPARAM_LU_EPS_PIVABS                      4902
#define PX_DPARAM_LU_EPS_PIVREL                      4903
#define PX_DPARAM_LU_INI_RCOND                       4904
#define PX_DPARAM_LU_SPVTOL_UPDATE                   4905
#define PX_DPARAM_LU_SPVTOL_FTRAN                    4906
#define PX_DPARAM_LU_SPVTOL_BTRAN                    4907
#define PX_IPARAM_LU_CORE                            4908
#define PX_IPARAM_MIP_TIMLIM                         5300
#define PX_IPARAM_MIP_AOPTTIMLIM                     5301
#define PX_IPARAM_MIP_LSOLTIMLIM                     5302
#define PX_IPARAM_MIP_PRELEVEL                       5303
#define PX_IPARAM_MIP_NODESELRULE                    5304
#define PX_DPARAM_MIP_INTTOL                         5305
#define PX_DPARAM_MIP_RELINTTOL                      5306
#define PX_DPARAM_MIP_RELOPTTOL                      5307
#define PX_DPARAM_MIP_PEROPTTOL                      5308
#define PX_IPARAM_MIP_MAXCUTPASS_TOP                 5309
#define PX_IPARAM_MIP_MAXCUTPASS_TREE                5310
#define PX_DPARAM_MIP_ADDCUTPER                      5311
#define PX_DPARAM_MIP_ADDCUTPER_TREE                 5312
#define PX_IPARAM_MIP_MAXNONIMP_CUTPASS              5313
#define PX_IPARAM_MIP_CUTLEVEL_TOP                   5314
#define PX_IPARAM_MIP_CUTLEVEL_TREE                  5315
#define PX_IPARAM_MIP_CUTTIMLIM                      5316
#define PX_IPARAM_MIP_CUTDEPTH                       5317
#define PX_IPARAM_MIP_CUTFREQ                        5318
#define PX_IPARAM_MIP_HEULEVEL                       5319
#define PX_IPARAM_MIP_PRINTLEVEL                     5320
#define PX_IPARAM_MIP_PREPRINTLEVEL                  5321
#define PX_DPARAM_MIP_CUTOFFOBJ                      5322
#define PX_IPARAM_MIP_USECUTOFFOBJ                   5323
#define PX_IPARAM_MIP_STRONGBRANCHLEVEL              5324
#define PX_IPARAM_MIP_TREEREORDERLEVEL               5325
#define PX_IPARAM_MIP_BRANCHDIR                      5326
#define PX_IPARAM_MIP_TOPOPT                         5327
#define PX_IPARAM_MIP_REOPT                          5328
#define PX_IPARAM_MIP_SOLVERTYPE                     5329
#define PX_IPARAM_MIP_KEEPINMEM                      5330
#define PX_IPARAM_MIP_BRANCHRULE                     5331
#define PX_DPARAM_MIP_REDCOSTFIX_CUTOFF              5332
#define PX_DPARAM_MIP_ADDCUTOBJTOL                   5333
#define PX_IPARAM_MIP_HEUMINTIMLIM                   5334
#define PX_IPARAM_MIP_BRANCH_PRIO                    5335
#define PX_IPARAM_MIP_SCALING_BOUND                  5336
#define PX_DPARAM_MIP_PSEUDOCOST_WEIGT               5337
#define PX_DPARAM_MIP_LBIGM                          5338
#define PX_DPARAM_MIP_DELTA                          5339
#define PX_IPARAM_MIP_DUAL_SOLUTION                  5340
#define PX_IPARAM_MIP_BRANCH_LIMIT                   5341
#define PX_DPARAM_MIP_ITRLIM                         5342
#define PX_IPARAM_MIP_AGGCUTLIM_TOP                  5343
#define PX_IPARAM_MIP_AGGCUTLIM_TREE                 5344
#define PX_DPARAM_MIP_SWITCHFAC_SIM_IPM_ITER         5345
#define PX_IPARAM_MIP_ANODES_SWITCH_DF               5346
#define PX_DPARAM_MIP_ABSOPTTOL                      5347
#define PX_DPARAM_MIP_MINABSOBJSTEP                  5348
#define PX_IPARAM_MIP_PSEUDOCOST_RULE                5349
#define PX_IPARAM_MIP_ENUM_HEUMODE                   5350
#define PX_IPARAM_MIP_PRELEVEL_TREE                  5351
#define PX_DPARAM_MIP_REDCOSTFIX_CUTOFF_TREE         5352
#define PX_IPARAM_MIP_USE_INT_ZERO_TOL               5353
#define PX_IPARAM_MIP_USE_CUTS_HEU                   5354
#define PX_DPARAM_MIP_BIGM_FOR_INTTOL                5355
#define PX_IPARAM_MIP_STRONGBRANCHDONUM              5366
#define PX_IPARAM_MIP_MAKECUT_INACTIVE_COUNT         5367
#define PX_IPARAM_MIP_PRE_ELIM_FILL                  5368
#define PX_IPARAM_MIP_HEU_MODE                       5369
#define PX_DPARAM_MIP_TIMLIM                         5370
#define PX_DPARAM_MIP_AOPTTIMLIM                     5371
#define PX_DPARAM_MIP_LSOLTIMLIM                     5372
#define PX_DPARAM_MIP_CUTTIMLIM                      5373
#define PX_DPARAM_MIP_HEUMINTIMLIM                   5374
#define PX_IPARAM_MIP_FP_MODE                        5375
#define PX_DPARAM_MIP_FP_WEIGHT                      5376
#define PX_IPARAM_MIP_FP_OPT_METHOD                  5377
#define PX_DPARAM_MIP_FP_TIMLIM                      5378
#define PX_IPARAM_MIP_FP_ITRLIM                      5379
#define PX_IPARAM_MIP_FP_HEU_MODE                    5380
#define PX_DPARAM_MIP_OBJ_THRESHOLD                  5381
#define PX_IPARAM_MIP_LOCALBRANCHNUM                 5382
#define PX_DPARAM_MIP_SWITCHFAC_SIM_IPM_TIME         5383
#define PX_DPARAM_MIP_ITRLIM_SIM                     5384
#define PX_DPARAM_MIP_ITRLIM_NLP                     5385
#define PX_DPARAM_MIP_ITRLIM_IPM                     5386
#define PX_IPARAM_MIP_MAXNUM_MIP_SOL_STORAGE         5387
#define PX_IPARAM_MIP_CONCURRENT_TOPOPTMODE          5388
#define PX_IPARAM_MIP_CONCURRENT_REOPTMODE           5389
#define PX_IPARAM_MIP_PREHEU_LEVEL                   5390
#define PX_IPARAM_MIP_PREHEU_PRE_LEVEL               5391
#define PX_IPARAM_MIP_PREHEU_PRINT_LEVEL             5392
#define PX_IPARAM_MIP_PREHEU_TC_ITERLIM              5393
#define PX_IPARAM_MIP_PREHEU_DFE_VSTLIM              5394
#define PX_IPARAM_MIP_PREHEU_VAR_SEQ                 5395
#define PX_IPARAM_MIP_USE_PARTIALSOL_LEVEL           5396
#define PX_IPARAM_MIP_GENERAL_MODE                   5397
#define PX_IPARAM_MIP_NUM_THREADS                    5398
#define PX_IPARAM_MIP_POLISH_NUM_BRANCH_NEXT         5399
#define PX_IPARAM_MIP_POLISH_MAX_BRANCH_COUNT        5400
#define PX_DPARAM_MIP_POLISH_ALPHA_TARGET            5401
#define PX_IPARAM_MIP_CONCURRENT_STRATEGY            5402
#define PX_DPARAM_MIP_BRANCH_TOP_VAL_DIFF_WEIGHT     5403
#define PX_IPARAM_MIP_BASCUTS_DONUM                  5404
#define PX_IPARAM_MIP_PARA_SUB                       5405
#define PX_DPARAM_MIP_PARA_RND_ITRLMT                5406
#define PX_DPARAM_MIP_PARA_INIT_NODE                 5407
#define PX_IPARAM_MIP_PARA_ITR_MODE                  5408
#define PX_IPARAM_MIP_PARA_FP                        5409
#define PX_IPARAM_MIP_PARA_FP_MODE                   5410
#define PX_IPARAM_MIP_HEU_DROP_OBJ                   5411
#define PX_DPARAM_MIP_ABSCUTTOL                      5412
#define PX_IPARAM_MIP_PERSPECTIVE_REFORM             5413
#define PX_IPARAM_MIP_TREEREORDERMODE                5414
#define PX_IPARAM_MIP_XSOLVER                        5415
#define PX_IPARAM_MIP_BNB_TRY_BNP                    5416
#define PX_IPARAM_MIP_KBEST_USE_GOP                  5417
#define PX_IPARAM_MIP_SYMMETRY_MODE                  5418
#define PX_IPARAM_MIP_ALLDIFF_METHOD                 5419
#define PX_IPARAM_MIP_SOLLIM                         5420
#define PX_IPARAM_MIP_FP_PROJECTION                  5421
#define PX_IPARAM_MIP_SYMMETRY_NONZ                  5422
#define PX_IPARAM_MIP_FIXINIT_ITRLIM                 5423
#define PX_DPARAM_GOP_RELOPTTOL                      6400
#define PX_DPARAM_GOP_FLTTOL                         6401
#define PX_DPARAM_GOP_BOXTOL                         6402
#define PX_DPARAM_GOP_WIDTOL                         6403
#define PX_DPARAM_GOP_DELTATOL                       6404
#define PX_DPARAM_GOP_BNDLIM                         6405
#define PX_IPARAM_GOP_TIMLIM                         6406
#define PX_IPARAM_GOP_OPTCHKMD                       6407
#define PX_IPARAM_GOP_BRANCHMD                       6408
#define PX_IPARAM_GOP_MAXWIDMD                       6409
#define PX_IPARAM_GOP_PRELEVEL                       6410
#define PX_IPARAM_GOP_POSTLEVEL                      6411
#define PX_IPARAM_GOP_BBSRCHMD                       6412
#define PX_IPARAM_GOP_DECOMPPTMD                     6413
#define PX_IPARAM_GOP_ALGREFORMMD                    6414
#define PX_IPARAM_GOP_RELBRNDMD                      6415
#define PX_IPARAM_GOP_PRINTLEVEL                     6416
#define PX_IPARAM_GOP_BNDLIM_MODE                    6417
#define PX_IPARAM_GOP_BRANCH_LIMIT                   6418
#define PX_IPARAM_GOP_CORELEVEL                      6419
#define PX_IPARAM_GOP_OPT_MODE                       6420
#define PX_IPARAM_GOP_HEU_MODE                       6421
#define PX_IPARAM_GOP_SUBOUT_MODE                    6422
#define PX_IPARAM_GOP_USE_NLPSOLVE                   6423
#define PX_IPARAM_GOP_LSOLBRANLIM                    6424
#define PX_IPARAM_GOP_LPSOPT                         6425
#define PX_DPARAM_GOP_TIMLIM                         6426
#define PX_DPARAM_GOP_BRANCH_LIMIT                   6427
#define PX_IPARAM_GOP_QUADMD                         6428
#define PX_IPARAM_GOP_LIM_MODE                       6429
#define PX_DPARAM_GOP_ITRLIM                         6430
#define PX_DPARAM_GOP_ITRLIM_SIM                     6431
#define PX_DPARAM_GOP_ITRLIM_IPM                     6432
#define PX_DPARAM_GOP_ITRLIM_NLP                     6433
#define PX_DPARAM_GOP_ABSOPTTOL                      6434
#define PX_DPARAM_GOP_PEROPTTOL                      6435
#define PX_DPARAM_GOP_AOPTTIMLIM                     6436
#define PX_IPARAM_GOP_LINEARZ                        6437
#define PX_IPARAM_GOP_NUM_THREADS                    6438
#define PX_IPARAM_GOP_MULTILINEAR                    6439
#define PX_DPARAM_GOP_OBJ_THRESHOLD                  6440
#define PX_IPARAM_GOP_QUAD_METHOD                    6441
#define PX_IPARAM_GOP_SOLLIM                         6442
#define PX_IPARAM_GOP_CMINLP                         6443
#define PX_IPARAM_GOP_CONIC_REFORM                   6444
#define PX_IPARAM_STOC_NSAMPLE_SPAR                  6600
#define PX_IPARAM_STOC_NSAMPLE_STAGE                 6601
#define PX_IPARAM_STOC_RG_SEED                       6602
#define PX_IPARAM_STOC_METHOD                        6603
#define PX_IPARAM_STOC_REOPT                         6604
#define PX_IPARAM_STOC_TOPOPT                        6605
#define PX_IPARAM_STOC_ITER_LIM                      6606
#define PX_IPARAM_STOC_PRINT_LEVEL                   6607
#define PX_IPARAM_STOC_DETEQ_TYPE                    6608
#define PX_IPARAM_STOC_CALC_EVPI                     6609
#define PX_IPARAM_STOC_SAMP_CONT_ONLY                6611
#define PX_IPARAM_STOC_BUCKET_SIZE                   6612
#define PX_IPARAM_STOC_MAX_NUMSCENS                  6613
#define PX_IPARAM_STOC_SHARE_BEGSTAGE                6614
#define PX_IPARAM_STOC_NODELP_PRELEVEL               6615
#define PX_DPARAM_STOC_TIME_LIM                      6616
#define PX_DPARAM_STOC_RELOPTTOL                     6617
#define PX_DPARAM_STOC_ABSOPTTOL                     6618
#define PX_IPARAM_STOC_DEBUG_MASK                    6619
#define PX_IPARAM_STOC_VARCONTROL_METHOD             6620
#define PX_IPARAM_STOC_CORRELATION_TYPE              6621
#define PX_IPARAM_STOC_WSBAS                         6622
#define PX_IPARAM_STOC_ALD_OUTER_ITER_LIM            6623
#define PX_IPARAM_STOC_ALD_INNER_ITER_LIM            6624
#define PX_DPARAM_STOC_ALD_DUAL_FEASTOL              6625
#define PX_DPARAM_STOC_ALD_PRIMAL_FEASTOL            6626
#define PX_DPARAM_STOC_ALD_DUAL_STEPLEN              6627
#define PX_DPARAM_STOC_ALD_PRIMAL_STEPLEN            6628
#define PX_IPARAM_CORE_ORDER_BY_STAGE                6629
#define PX_SPARAM_STOC_FMT_NODE_NAME                 6630
#define PX_SPARAM_STOC_FMT_SCENARIO_NAME             6631
#define PX_IPARAM_STOC_MAP_MPI2LP                    6632
#define PX_IPARAM_STOC_AUTOAGGR                      6633
#define PX_IPARAM_STOC_BENCHMARK_SCEN                6634
#define PX_DPARAM_STOC_INFBND                        6635
#define PX_IPARAM_STOC_ADD_MPI                       6636
#define PX_IPARAM_STOC_ELIM_FXVAR                    6637
#define PX_DPARAM_STOC_SBD_OBJCUTVAL                 6638
#define PX_IPARAM_STOC_SBD_OBJCUTFLAG                6639
#define PX_IPARAM_STOC_SBD_NUMCANDID                 6640
#define PX_DPARAM_STOC_BIGM                          6641
#define PX_IPARAM_STOC_NAMEDATA_LEVEL                6642
#define PX_IPARAM_STOC_SBD_MAXCUTS                   6643
#define PX_IPARAM_STOC_DEQOPT                        6644
#define PX_IPARAM_STOC_DS_SUBFORM                    6645
#define PX_DPARAM_STOC_REL_PSTEPTOL                  6646
#define PX_DPARAM_STOC_REL_DSTEPTOL                  6647
#define PX_IPARAM_STOC_NUM_THREADS                   6648
#define PX_IPARAM_STOC_DETEQ_NBLOCKS                 6649
#define PX_IPARAM_SAMP_NCM_METHOD                    7701
#define PX_DPARAM_SAMP_NCM_CUTOBJ                    7702
#define PX_IPARAM_SAMP_NCM_DSTORAGE                  7703
#define PX_DPARAM_SAMP_CDSINC                        7704
#define PX_IPARAM_SAMP_SCALE                         7705
#define PX_IPARAM_SAMP_NCM_ITERLIM                   7706
#define PX_DPARAM_SAMP_NCM_OPTTOL                    7707
#define PX_IPARAM_SAMP_NUM_THREADS                   7708
#define PX_IPARAM_SAMP_RG_BUFFER_SIZE                7709
#define PX_DPARAM_BNP_INFBND                         8010
#define PX_IPARAM_BNP_LEVEL                          8011
#define PX_IPARAM_BNP_PRINT_LEVEL                    8012
#define PX_DPARAM_BNP_BOX_SIZE                       8013
#define PX_IPARAM_BNP_NUM_THREADS                    8014
#define PX_DPARAM_BNP_SUB_ITRLMT                     8015
#define PX_IPARAM_BNP_FIND_BLK                       8016
#define PX_IPARAM_BNP_PRELEVEL                       8017
#define PX_DPARAM_BNP_COL_LMT                        8018
#define PX_DPARAM_BNP_TIMLIM                         8019
#define PX_DPARAM_BNP_ITRLIM_SIM                     8020
#define PX_DPARAM_BNP_ITRLIM_IPM                     8021
#define PX_IPARAM_BNP_BRANCH_LIMIT                   8022
#define PX_DPARAM_BNP_ITRLIM                         8023
#define PX_DPARAM_GA_CXOVER_PROB                     8501
#define PX_DPARAM_GA_XOVER_SPREAD                    8502
#define PX_DPARAM_GA_IXOVER_PROB                     8503
#define PX_DPARAM_GA_CMUTAT_PROB                     8504
#define PX_DPARAM_GA_MUTAT_SPREAD                    8505
#define PX_DPARAM_GA_IMUTAT_PROB                     8506
#define PX_DPARAM_GA_TOL_ZERO                        8507
#define PX_DPARAM_GA_TOL_PFEAS                       8508
#define PX_DPARAM_GA_INF                             8509
#define PX_DPARAM_GA_INFBND                          8510
#define PX_DPARAM_GA_BLXA                            8511
#define PX_DPARAM_GA_BLXB                            8512
#define PX_IPARAM_GA_CXOVER_METHOD                   8513
#define PX_IPARAM_GA_IXOVER_METHOD                   8514
#define PX_IPARAM_GA_CMUTAT_METHOD                   8515
#define PX_IPARAM_GA_IMUTAT_METHOD                   8516
#define PX_IPARAM_GA_SEED                            8517
#define PX_IPARAM_GA_NGEN                            8518
#define PX_IPARAM_GA_POPSIZE                         8519
#define PX_IPARAM_GA_FILEOUT                         8520
#define PX_IPARAM_GA_PRINTLEVEL                      8521
#define PX_IPARAM_GA_INJECT_OPT                      8522
#define PX_IPARAM_GA_NUM_THREADS                     8523
#define PX_IPARAM_GA_OBJDIR                          8524
#define PX_DPARAM_GA_OBJSTOP                         8525
#define PX_DPARAM_GA_MIGRATE_PROB                    8526
#define PX_IPARAM_GA_SSPACE                          8527

/* ---- Environment, parameters and errors ---------------------------------- */
PXAPI pPXenv PXcreateEnv(int *pnErrorcode, char *pszPassword);
PXAPI int PXdeleteEnv(pPXenv *ppEnv);
PXAPI int PXsetEnvExitFunc(pPXenv pEnv, PXexitFunc pfExit, void *pUserData);
PXAPI pPXmodel PXgetEnvLogModel(pPXenv pEnv);
PXAPI void *PXgetMivexEnv(pPXenv pEnv);
PXAPI int PXsetEnvLogfunc(pPXenv pEnv, PXenvLogfunc pfLog, void *pUserData);
PXAPI int PXsetModelLogfunc(pPXmodel pModel, PXmodelLogfunc pfLog, void *pUserData);
PXAPI int PXsetDbgLogfunc(PXenvLogfunc pfLog, void *pUserData);
/* Log output: level 0 writes nothing; returns the formatted length. */
PXAPI int PXlogenv(pPXenv pEnv, int nLevel, const char *pszFormat, ...);
PXAPI int PXlogmod(pPXmodel pModel, int bEnabled, const char *pszFormat, ...);
/* Histogram of n values (optionally weighted): *pnBins 0 on entry only chooses
   the bin count; otherwise the bins' counts, probabilities, smallest and
   largest values and edges are written (each array may be null). */
PXAPI int PXgetHistogram(pPXmodel pModel, int nSampSize, double *padVals, double *padWeights, double dHistLow,
                         double dHistHigh, int *pnBins, int *panBinCounts, double *padBinProbs,
                         double *padBinLow, double *padBinHigh, double *padBinLeftEdge,
                         double *padBinRightEdge);
PXAPI int PXgetErrorMessage(pPXenv pEnv, int nErrorCode, char *pachMessage);
PXAPI int PXgetFileError(pPXmodel pModel, int *pnLinenum, char *pachLinetxt);
PXAPI int PXbreakPathName(const char *pszPath, char *pszDirName, char *pszFileName,
                          char *pszDir);
PXAPI int PXbreakFullPathName(const char *pszPath, char *pszDir, char *pszFileName);

PXAPI int PXsetModelIntParameter(pPXmodel pModel, int nParameter, int nValue);
PXAPI int PXsetModelDouParameter(pPXmodel pModel, int nParameter, double dValue);
PXAPI int PXgetModelIntParameter(pPXmodel pModel, int nParameter, int *pnValue);
PXAPI int PXgetModelDouParameter(pPXmodel pModel, int nParameter, double *pdValue);
PXAPI int PXsetEnvIntParameter(pPXenv pEnv, int nParameter, int nValue);
PXAPI int PXsetEnvDouParameter(pPXenv pEnv, int nParameter, double dValue);
PXAPI int PXgetEnvIntParameter(pPXenv pEnv, int nParameter, int *pnValue);
PXAPI int PXgetEnvDouParameter(pPXenv pEnv, int nParameter, double *pdValue);
PXAPI int PXsetModelParameter(pPXmodel pModel, int nParameter, void *pvValue);
PXAPI int PXgetModelParameter(pPXmodel pModel, int nParameter, void *pvValue);
PXAPI int PXsetEnvParameter(pPXenv pEnv, int nParameter, void *pvValue);
PXAPI int PXgetEnvParameter(pPXenv pEnv, int nParameter, void *pvValue);
/* Parameter metadata */
PXAPI int PXgetParamCount(pPXenv pEnv, int bIds);
PXAPI const char *PXgetParamMacroNamePtr(pPXenv pEnv, int nParam);
PXAPI const char *PXgetParamShortDescPtr(pPXenv pEnv, int nParam);
PXAPI const char *PXgetParamLongDescPtr(pPXenv pEnv, int nParam);
PXAPI int PXgetParamMacroName(pPXenv pEnv, int nParam, char *szParam);
PXAPI int PXgetParamShortDesc(pPXenv pEnv, int nParam, char *szDescription);
PXAPI int PXgetParamLongDesc(pPXenv pEnv, int nParam, char *szDescription);
PXAPI int PXgetParamMacroID(pPXenv pEnv, char *szParam, int *pnParamType, int *pnParam);
PXAPI int PXsearchParamHasKeyword(pPXenv pEnv, char *szKeyword, int *pnPos, int *pnParam);
PXAPI int PXgetIntParameterRange(pPXmodel pModel, int nParam, int *pnValMIN, int *pnValMAX);
PXAPI int PXgetDouParameterRange(pPXmodel pModel, int nParam, double *pdValMIN,
                                 double *pdValMAX);
/* Parameter files: one `name = value` line per parameter, "!" comments. */
PXAPI int PXwriteModelParameter(pPXmodel pModel, char *pszFname);
PXAPI int PXwriteEnvParameter(pPXenv pEnv, char *pszFname);
PXAPI int PXreadModelParameter(pPXmodel pModel, char *pszFname);
PXAPI int PXreadEnvParameter(pPXenv pEnv, char *pszFname);
PXAPI int PXloadModelParameter(pPXmodel pModel, char *pszFname, int nParams, void *pParTable);
PXAPI int PXloadEnvParameter(pPXenv pEnv, char *pszFname, int nParams, void *pParTable);
PXAPI int PXsetParModel(pPXmodel pModel, pPXmodel pRefModel);
PXAPI int PXwriteParameterAsciiDoc(pPXenv pEnv, char *pszFname);
/* Stochastic parameters (value addressed as int or double by the id's type). */
PXAPI int PXsetModelStocParameter(pPXmodel pModel, int nParameter, void *pvValue);
PXAPI int PXgetModelStocParameter(pPXmodel pModel, int nParameter, void *pvValue);
PXAPI int PXsetEnvStocParameter(pPXenv pEnv, int nParameter, void *pvValue);
PXAPI int PXgetEnvStocParameter(pPXenv pEnv, int nParameter, void *pvValue);

/* ---- Model store --------------------------------------------------------- */
PXAPI pPXmodel PXcreateModel(pPXenv pEnv, int *pnErrorcode);
PXAPI int PXdeleteModel(pPXmodel *ppModel);
PXAPI int PXgetModelEnv(pPXmodel pModel, pPXenv *ppEnv);
PXAPI int PXgetEnvModelList(pPXenv pEnv, pPXmodel *paModels);
PXAPI int PXgetEnvModelCount(pPXenv pEnv, int *pnModels);
PXAPI int PXgetThreadNum(void);
PXAPI int PXfreeNameData(pPXmodel pModel);
PXAPI pPXmodel PXcopyModel(pPXmodel pModel, int *pnErrorcode);
PXAPI pPXmodel PXcopyPermutedModel(pPXmodel pModel, int bStoc, int *paiRowPerm, int *paiColPerm,
                                   int *pnErrorcode, void *pCore);
PXAPI int PXcopyParam(pPXmodel pSrcModel, pPXmodel pTgtModel, int nType);
PXAPI int PXcopyAllPam(pPXmodel pSrcModel, pPXmodel pTgtModel);
PXAPI int PXcopyStocParam(pPXmodel pSrcModel, pPXmodel pTgtModel);
/* Release of work data attached to a model (the model's data stay). */
PXAPI int PXfreeSolverMemory(pPXmodel pModel);
PXAPI int PXfreeHashMemory(pPXmodel pModel);
PXAPI int PXfreeSolutionMemory(pPXmodel pModel);
PXAPI int PXfreeMIPSolutionMemory(pPXmodel pModel);
PXAPI int PXfreeGOPSolutionMemory(pPXmodel pModel);

/* Loading */
PXAPI int PXloadLPData(pPXmodel pModel, int nCons, int nVars, int dObjSense, double dObjConst,
                       double *padC, double *padB, char *pszConTypes, int nAnnz, int *paiAcols,
                       int *panAcols, double *padAcoef, int *paiArows, double *padL,
                       double *padU);
PXAPI int PXloadVarType(pPXmodel pModel, char *pszVarTypes);
PXAPI int PXloadSemiContData(pPXmodel pModel, int nSC, int *paiVars, double *padL,
                             double *padU);
PXAPI int PXloadNameData(pPXmodel pModel, char *pszTitle, char *pszObjName, char *pszRhsName,
                         char *pszRngName, char *pszBndname, char **paszConNames,
                         char **paszVarNames, char **paszConeNames);
PXAPI int PXloadQCData(pPXmodel pModel, int nQCnnz, int *paiQCrows, int *paiQCcols1,
                       int *paiQCcols2, double *padQCcoef);
PXAPI int PXloadConeData(pPXmodel pModel, int nCone, char *pszConeTypes, double *padConeAlpha,
                         int *paiConebegcone, int *paiConecols);
PXAPI int PXloadSETSData(pPXmodel pModel, int nSETS, char *pszSETStype, int *paiCARDnum,
                         int *paiSETSbegcol, int *paiSETScols);

/* Start points, bases and priorities */
PXAPI int PXloadVarStartPoint(pPXmodel pModel, double *padPrimal);
PXAPI int PXgetVarStartPoint(pPXmodel pModel, double *padPrimal);
PXAPI int PXloadVarStartPointPartial(pPXmodel pModel, int nCols, int *paiCols, double *padPrimal);
PXAPI int PXgetVarStartPointPartial(pPXmodel pModel, int *pnCols, int *paiCols, double *padPrimal);
PXAPI int PXloadMIPVarStartPoint(pPXmodel pModel, double *padPrimal);
PXAPI int PXgetMIPVarStartPoint(pPXmodel pModel, double *padPrimal);
PXAPI int PXloadMIPVarStartPointPartial(pPXmodel pModel, int nCols, int *paiCols, int *paiPrimal);
PXAPI int PXgetMIPVarStartPointPartial(pPXmodel pModel, int *pnCols, int *paiCols, int *paiPrimal);
PXAPI int PXloadPrimalStartPoint(pPXmodel pModel, int nCols, int *paiCols, double *padPrimal);
PXAPI int PXloadBasis(pPXmodel pModel, int *panCstatus, int *panRstatus);
PXAPI int PXloadVarPriorities(pPXmodel pModel, int *panCprior);
PXAPI int PXreadVarStartPoint(pPXmodel pModel, char *pszFname);
PXAPI int PXreadBasis(pPXmodel pModel, char *pszFname, int nFormat);
PXAPI int PXwriteBasis(pPXmodel pModel, char *pszFname, int nFormat);
PXAPI int PXreadVarPriorities(pPXmodel pModel, char *pszFname);
PXAPI int PXwriteVarPriorities(pPXmodel pModel, char *pszFname, int nMode);
PXAPI int PXloadIISPriorities(pPXmodel pModel, int *panRprior, int *panCprior);
PXAPI int PXsetTaskFile(pPXmodel pModel, char *pszFname);
PXAPI int PXgetVarPriorities(pPXmodel pModel, int *panCprior);

/* Queries of model data */
PXAPI int PXgetLPData(pPXmodel pModel, int *pnObjSense, double *pdObjConst, double *padC,
                      double *padB, char *pachConTypes, int *paiAcols, int *panAcols,
                      double *padAcoef, int *paiArows, double *padL, double *padU);
PXAPI int PXgetLowerBoundj(pPXmodel pModel, int j, double *pdValue);
PXAPI int PXgetUpperBoundj(pPXmodel pModel, int j, double *pdValue);
PXAPI int PXgetConstraintDatai(pPXmodel pModel, int i, char *pchConType, char *pchIsNlp,
                               double *pdB);
PXAPI int PXgetLPVariableDataj(pPXmodel pModel, int j, char *pchVartype, double *pdC,
                               double *pdL, double *pdU, int *pnAnnz, int *paiArows,
                               double *padAcoef);
PXAPI int PXgetLPConstraintDatai(pPXmodel pModel, int i, char *pchConType, double *pdB,
                                 int *pnNnz, int *paiVar, double *padAcoef);
PXAPI int PXgetVarType(pPXmodel pModel, char *pachVarTypes);
PXAPI int PXgetNameData(pPXmodel pModel, char *pszTitle, char *pszObjName, char *pszRhsName,
                        char *pszRngName, char *pszBndname, char **paszConNames,
                        char *pachConNames, char **paszVarNames, char *pachVarNames);
PXAPI int PXgetVariableNamej(pPXmodel pModel, int j, char *pachVarName);
PXAPI int PXgetConstraintNamei(pPXmodel pModel, int i, char *pachConName);
PXAPI int PXgetConeNamei(pPXmodel pModel, int i, char *pachConeName);
PXAPI int PXgetVariableIndex(pPXmodel pModel, char *pszVarName, int *pnVarIndex);
PXAPI int PXgetConstraintIndex(pPXmodel pModel, char *pszConName, int *pnConIndex);
PXAPI int PXgetConeIndex(pPXmodel pModel, char *pszConeName, int *pnConeIndex);
PXAPI int PXgetQCData(pPXmodel pModel, int *paiQCrows, int *paiQCcols1, int *paiQCcols2,
                      double *padQCcoef);
PXAPI int PXgetQCDatai(pPXmodel pModel, int iCon, int *pnQCnnz, int *paiQCcols1,
                       int *paiQCcols2, double *padQCcoef);
PXAPI int PXgetConeDatai(pPXmodel pModel, int iCone, char *pachConeType, double *pdConeAlpha,
                         int *piNnz, int *paiCols);
PXAPI int PXgetSemiContData(pPXmodel pModel, int *pnSC, int *paiVars, double *padL,
                            double *padU);
PXAPI int PXgetSETSData(pPXmodel pModel, int *pnSETS, int *pnNnz, char *pachSETtype,
                        int *paiCARDnum, int *paiNnz, int *paiSETbegcol, int *paiCols);
PXAPI int PXgetSETSDatai(pPXmodel pModel, int iSet, char *pachSETType, int *piCARDnum,
                         int *piNnz, int *paiCols);

/* Bits of PX_IPARAM_COPY_MODE. */
#define PX_RAW_COPY    0
#define PX_DEEP_COPY   1
#define PX_TIME_COPY   2
#define PX_STOC_COPY   4
#define PX_SNGSTG_COPY 8

/* Queries of nonlinear data: the store's nonlinear structure, and the
 * instruction-list model in the loader's layout (every output optional;
 * pnCode receives the total code length, 2009 without an instruction list).
 * PXgetConstraintProperty: row -1 is the objective; 2010 without property
 * data. */
PXAPI int PXgetNLPData(pPXmodel pModel, int *paiNLPcols, int *panNLPcols, double *padNLPcoef,
                       int *paiNLProws, int *pnNLPobj, int *paiNLPobj, double *padNLPobj,
                       char *pachNLPConTypes);
PXAPI int PXgetNLPConstraintDatai(pPXmodel pModel, int i, int *pnNnz, int *paiVar,
                                  double *padAcoef);
PXAPI int PXgetNLPVariableDataj(pPXmodel pModel, int j, int *pnNnz, int *paiRows,
                                double *padAcoef);
PXAPI int PXgetNLPObjectiveData(pPXmodel pModel, int *pnNLPobjnnz, int *paiNLPobj,
                                double *padNLPobj);
PXAPI int PXgetInstruct(pPXmodel pModel, int *pnObjSense, char *pachConType, char *pachVarType,
                        int *panCode, int *pnCode, int *paiVars, double *padNumVal,
                        double *padVarVal, int *paiObjBeg, int *panObjLen, int *paiConBeg,
                        int *panConLen, double *padL, double *padU);
PXAPI int PXgetConstraintProperty(pPXmodel pModel, int iRow, int *pnProperty);
/* Nonlinear structure for the callback interface: per column the rows whose
 * entry is nonlinear (missing entries are inserted with coefficient 0), and
 * the nonlinear objective variables. PXloadNLPDense describes the objective
 * and every row as one user function of all variables. */
PXAPI int PXloadNLPData(pPXmodel pModel, int *paiCols, int *panCols, double *padCoef,
                        int *paiRows, int nObj, int *paiObj, double *padObjCoef);
PXAPI int PXloadNLPDense(pPXmodel pModel, int nCons, int nVars, int dObjSense,
                         char *pszConTypes, char *pszVarTypes, double *padX0, double *padL,
                         double *padU);
/* Stochastic copies (stage data, scenarios and distributions, and the
 * chance-constrained copy; the copy is returned together with its code). */
PXAPI int PXcopyTimeData(pPXmodel pSrcModel, pPXmodel pTgtModel);
PXAPI int PXcopyStocData(pPXmodel pSrcModel, pPXmodel pTgtModel);
PXAPI pPXmodel PXcopyStocModelAsCCP(pPXmodel pSrcModel, double dProb, double dWeight,
                                    int *pnErrorcode);

/* Block structure */
PXAPI int PXloadBlockStructure(pPXmodel pModel, int nBlock, int *panRblock, int *panCblock,
                               int nType);
PXAPI int PXloadTemporalBlockStructure(pPXmodel pModel, int nPeriods, int *paiRowStart,
                                       int *paiColStart, int nType);
PXAPI int PXgetBlockStructure(pPXmodel pModel, int *pnBlock, int *panRblock, int *panCblock,
                              int *pnType);

/* Queries of results */
PXAPI int PXgetPrimalSolution(pPXmodel pModel, double *padPrimal);
PXAPI int PXgetDualSolution(pPXmodel pModel, double *padDual);
PXAPI int PXgetReducedCosts(pPXmodel pModel, double *padRedcosts);
PXAPI int PXgetSlacks(pPXmodel pModel, double *padSlacks);
PXAPI int PXgetBasis(pPXmodel pModel, int *panCstatus, int *panRstatus);
PXAPI int PXgetMIPPrimalSolution(pPXmodel pModel, double *padPrimal);
PXAPI int PXgetMIPDualSolution(pPXmodel pModel, double *padDual);
PXAPI int PXgetMIPReducedCosts(pPXmodel pModel, double *padRedcosts);
PXAPI int PXgetMIPSolution(pPXmodel pModel, double *pdPobjval, double *padPrimal);
PXAPI int PXgetReducedCostsCone(pPXmodel pModel, double *padRedcosts);
PXAPI int PXgetSDPSolution(pPXmodel pModel, double *padPrimal, double *padDual);
PXAPI int PXgetDualMIPsolution(pPXmodel pModel, double *padPrimal, double *padDual,
                               double *padRedcosts, int *panCstatus, int *panRstatus);
PXAPI int PXgetIIS(pPXmodel pModel, int *pnSuf_r, int *pnIIS_r, int *paiCons, int *pnSuf_c,
                   int *pnIIS_c, int *paiVars, int *panBnds);
PXAPI int PXgetIISInts(pPXmodel pModel, int *pnSuf_xnt, int *pnIIS_xnt, int *paiVars);
PXAPI int PXgetIISSETs(pPXmodel pModel, int *pnSuf_set, int *pnIIS_set, int *paiSets);
PXAPI int PXgetIUS(pPXmodel pModel, int *pnSuf, int *pnIUS, int *paiVars);

/* Information items */
PXAPI int PXgetInfo(pPXmodel pModel, int nQuery, void *pvResult);
PXAPI int PXgetIntInfo(pPXmodel pModel, int nQuery, int *pnResult);
PXAPI int PXgetDouInfo(pPXmodel pModel, int nQuery, double *pdResult);
PXAPI int PXgetDataType(void *pObj, int nQuery);
PXAPI int PXgetDimensions(pPXmodel pModel, int *pnVars, int *pnCons, int *pnCones, int *pnAnnz,
                          int *pnQCnnz, int *pnConennz, int *pnNLPnnz, int *pnNLPobjnnz,
                          int *pnVarNamelen, int *pnConNamelen, int *pnConeNamelen);
PXAPI int PXgetSolution(pPXmodel pModel, int nWhich, double *padVal);
PXAPI int PXgetSolution2(pPXmodel pModel, int nKind, int *pnModelStatus, int *pnPrimalStatus,
                         int *pnDualStatus, int *pnBasicStatus, int *panCstatus, int *panRstatus,
                         double *padPrimal, double *padSlack, double *padDual, double *padRedcosts,
                         double *pdPobj, double *pdDobj, double *pdPinf, double *pdDinf);
PXAPI int PXgetLibArch(char *pachName, char *pchCode);
PXAPI int PXgetErrorRowIndex(pPXmodel pModel, int *piRow);
PXAPI int PXgetStocInfo(pPXmodel pModel, int nQuery, int nParam, void *pvResult);

/* Changing a loaded model */
PXAPI int PXmodifyLowerBounds(pPXmodel pModel, int nVars, int *paiVars, double *padL);
PXAPI int PXmodifyUpperBounds(pPXmodel pModel, int nVars, int *paiVars, double *padU);
PXAPI int PXmodifyRHS(pPXmodel pModel, int nCons, int *paiCons, double *padB);
PXAPI int PXmodifyConstraintType(pPXmodel pModel, int nCons, int *paiCons, char *pszConTypes);
PXAPI int PXmodifyObjective(pPXmodel pModel, int nVars, int *paiVars, double *padC);
PXAPI int PXmodifyObjConstant(pPXmodel pModel, double dObjConst);
PXAPI int PXmodifyVariableType(pPXmodel pModel, int nVars, int *paiVars, char *pszVarTypes);
PXAPI int PXmodifyAj(pPXmodel pModel, int iVar1, int nRows, int *paiRows, double *padAj);
PXAPI int PXdeleteAj(pPXmodel pModel, int iVar1, int nRows, int *paiRows);
PXAPI int PXaddVariables(pPXmodel pModel, int nVars, char *pszVarTypes, char **paszVarNames,
                         int *paiAcols, int *panAcols, double *padAcoef, int *paiArows,
                         double *padC, double *padL, double *padU);
PXAPI int PXaddConstraints(pPXmodel pModel, int nCons, char *pszConTypes, char **paszConNames,
                           int *paiArows, double *padAcoef, int *paiAcols, double *padB);
PXAPI int PXdeleteVariables(pPXmodel pModel, int nVars, int *paiVars);
PXAPI int PXdeleteConstraints(pPXmodel pModel, int nCons, int *paiCons);
PXAPI int PXsetProbAllocSizes(pPXmodel pModel, int n_vars_cap, int n_cons_cap, int n_QC_cap,
                              int n_Annz_cap, int n_Qnnz_cap, int n_NLPnnz_cap);
PXAPI int PXsetProbNameAllocSizes(pPXmodel pModel, int n_varname_alloc, int n_rowname_alloc);
PXAPI int PXaddEmptySpacesAcolumns(pPXmodel pModel, int *paiColnnz);
PXAPI int PXgetMIPBasis(pPXmodel pModel, int *panCstatus, int *panRstatus);
PXAPI int PXgetObjective(pPXmodel pModel, double *pdObjval);
PXAPI int PXgetSolutionStatus(pPXmodel pModel, int *pnStatus);
PXAPI int PXgetMIPSolutionStatus(pPXmodel pModel, int *pnStatus);
/* Changing quadratic terms, cones, sets, semicontinuous variables and the
 * nonlinear objective markers of a loaded model. */
PXAPI int PXaddQCterms(pPXmodel pModel, int nQCnonzeros, int *paiQCrowndx, int *paiQCcolndx1,
                       int *paiQCcolndx2, double *padQCcoef);
PXAPI int PXdeleteQCterms(pPXmodel pModel, int nCons, int *paiCons);
PXAPI int PXaddCones(pPXmodel pModel, int nCone, char *pszConeTypes, double *padConeAlpha,
                     char **paszConenames, int *paiConebegcol, int *paiConecols);
PXAPI int PXdeleteCones(pPXmodel pModel, int nCones, int *paiCones);
PXAPI int PXmodifyCone(pPXmodel pModel, char cConeType, int iConeNum, int iConeNnz,
                       int *paiConeCols, double dConeAlpha);
PXAPI int PXaddSETS(pPXmodel pModel, int nSETS, char *pszSETStype, int *paiCARDnum,
                    int *paiSETSbegcol, int *paiSETScols);
PXAPI int PXdeleteSETS(pPXmodel pModel, int nSETS, int *paiSETS);
PXAPI int PXmodifySET(pPXmodel pModel, char cSETtype, int iSET, int nSETS, int *paiSETcols);
PXAPI int PXmodifySemiContVars(pPXmodel pModel, int nSC, int *piVarndx, double *padL,
                               double *padU);
PXAPI int PXdeleteSemiContVars(pPXmodel pModel, int nSC, int *piVarndx);
PXAPI int PXaddNLPAj(pPXmodel pModel, int iVar1, int nRows, int *paiRows, double *padAj);
PXAPI int PXaddNLPobj(pPXmodel pModel, int nCols, int *paiCols, double *padColj);
PXAPI int PXdeleteNLPobj(pPXmodel pModel, int nCols, int *paiCols);
/* Range data and small accessors */
PXAPI int PXgetRangeData(pPXmodel pModel, double *padR);
PXAPI pPXmodel PXgetMasterModel(pPXmodel pModel);
PXAPI int PXsetSETSStatei(pPXmodel pModel, int iSet, int nState);
/* Solution loading */
PXAPI int PXloadModelStatus(pPXmodel pModel, int *pnStatus, int *pnErrorCode);
PXAPI int PXloadPrimalSolution(pPXmodel pModel, int *pnStatus, double *pdObj, double *padX,
                               double *padS, double *pdPinf);
PXAPI int PXloadDualSolution(pPXmodel pModel, int *pnStatus, double *pdObj, double *padY,
                             double *padDj, double *pdDinf);
PXAPI int PXloadSolutionInfo(pPXmodel pModel, int *pnMethod, double *pdElapsed, int *pnSimIter,
                             int *pnBarIter, int *pnNlpIter, int *pnPrimalStatus,
                             int *pnDualStatus, int *pnBasicStatus, double *pdPobj,
                             double *pdDobj, double *pdPinf, double *pdDinf);
PXAPI int PXloadMIPSolutionInfo(pPXmodel pModel, double *padPrimal, int *pnMIPstatus,
                                double *pdMipObj, double *pdMipBound, double *pdSimIter,
                                double *pdBarIter, double *pdNlpIter, int *pnLPCount,
                                int *pnBranchCount, int *pnActiveNodes, int *pnNewIpSol,
                                int *pnLtype, int *pnCut0, int *pnCut1, int *pnCut2, int *pnCut3,
                                int *pnCut4, int *pnCut5, int *pnCut6, int *pnCut7, int *pnCut8,
                                int *pnCut9, int *pnCut10, int *pnCut11, int *pnCut12,
                                int *pnCut13);
PXAPI int PXloadMultiStartSolution(pPXmodel pModel, int iIndex);
PXAPI int PXloadGASolution(pPXmodel pModel, int iIndex);
PXAPI int PXloadSolutionAt(pPXmodel pModel, int iObj, int iSol);
/* Objective pool */
PXAPI int PXaddObjPool(pPXmodel pModel, double *padC, int nSense, int nRank, double dRelOptTol);
PXAPI int PXremObjPool(pPXmodel pModel, int iObj);
PXAPI int PXfreeObjPool(pPXmodel pModel);
PXAPI int PXsetObjPoolParam(pPXmodel pModel, int iObj, int nQuery, double dValue);
PXAPI int PXsetObjPoolInfo(pPXmodel pModel, int iObj, int nQuery, double dValue);
PXAPI int PXgetObjPoolParam(pPXmodel pModel, int iObj, int nQuery, double *pdValue);
PXAPI int PXgetObjPoolInfo(pPXmodel pModel, int iObj, int nQuery, double *pdValue);
PXAPI int PXsetObjPoolName(pPXmodel pModel, int iObj, char *pszName);
PXAPI int PXgetObjPoolNumSol(pPXmodel pModel, int iObj, int *pnNumSol);

/* ---- Optimization front end ---------------------------------------------- */
/* General progress callback: (model, callback location, user data); a nonzero
 * answer asks the running solver to stop (the solve ends with 2023). */
typedef int (*PXcallbackFunc)(pPXmodel pModel, int nLocation, void *pUserData);
/* Solves the loaded model; nMethod is a PX_METHOD_ value (0: the model's
 * PX_IPARAM_SOLVER_METHOD decides); pnStatus (may be NULL) gets the model status. */
PXAPI int PXoptimize(pPXmodel pModel, int nMethod, int *pnStatus);
PXAPI int PXsetCallback(pPXmodel pModel, PXcallbackFunc pfCallback, void *pUserData);
/* Information item read inside a callback at a callback location. */
PXAPI int PXgetCallbackInfo(pPXmodel pModel, int nLocation, int nQuery, void *pvResult);
PXAPI int PXgetQuickbackInfo(pPXmodel pModel, int nLocation, int nQuery, void *pvResult);
/* Summary of the continuous solution record; every out-argument may be NULL.
 * 2009 when the model has no solved record. */
PXAPI int PXgetSolutionInfo(pPXmodel pModel, int *pnMethod, int *pnElapsed, int *pnSimIter,
                            int *pnBarIter, int *pnNlpIter, int *pnPrimalStatus,
                            int *pnDualStatus, int *pnBasicStatus, double *pdPobj,
                            double *pdDobj, double *pdPinf, double *pdDinf);
/* Sensitivity ranges of an optimal basic LP solution: allowable decrease and
 * increase of each right-hand side (nCons each), objective coefficient or
 * variable bound (nVars each); 1e30 = unlimited. 2010 for a null argument,
 * 2009 without an optimal basis. PXgetNLPRanges (quadratic and nonlinear
 * models) answers 2009 in this build; every array of it may be NULL. */
PXAPI int PXgetConstraintRanges(pPXmodel pModel, double *padDec, double *padInc);
PXAPI int PXgetObjectiveRanges(pPXmodel pModel, double *padDec, double *padInc);
PXAPI int PXgetBoundRanges(pPXmodel pModel, double *padDec, double *padInc);
PXAPI int PXgetNLPRanges(pPXmodel pModel, int *pnStatus, double *padDecCon, double *padIncCon,
                         double *padDecObj, double *padIncObj, double *padDecBnd, double *padIncBnd);

/* ---- Mixed-integer solve ------------------------------------------------- */
/* New-incumbent callback: (model, user data, objective, column values); a
 * nonzero answer stops the search (the solve ends with 2023). */
typedef int (*PXMIPcallbackFunc)(pPXmodel pModel, void *pUserData, double dObjval,
                                 double *padPrimal);
/* Solves the loaded model as a mixed-integer program; pnStatus (may be NULL)
 * gets the MIP status (1 optimal, 3 infeasible, 4 unbounded, 5 feasible when a
 * limit stopped the search, 12 unknown). 2016, 2017, 2023 and 2037 report the
 * iteration, time, interrupt and branch limits; the best solution found stays. */
PXAPI int PXsolveMIP(pPXmodel pModel, int *pnStatus);
PXAPI int PXsolveMIPSerial(pPXmodel pModel, int *pnStatus);
PXAPI int PXsetMIPCallback(pPXmodel pModel, PXMIPcallbackFunc pfCallback, void *pUserData);
/* Items of the MIP search (11203, 11300-11312, 11350, 11351, 11362-11364). */
PXAPI int PXgetMIPCallbackInfo(pPXmodel pModel, int nQuery, void *pvResult);
/* The MIP record in one call (every out-argument may be NULL); 2009 without one. */
PXAPI int PXgetCurrentMIPSolutionInfo(pPXmodel pModel, int *pnMIPstatus, double *pdMipObj,
                                      double *pdMipBound, double *pdSimIter, double *pdBarIter,
                                      double *pdNlpIter, int *pnLPCount, int *pnBranchCount,
                                      int *pnActiveNodes, int *pnRdCons, int *pnRdVars,
                                      int *pnRdNonz, int *pnRdInt, int *pnContraCuts,
                                      int *pnObjCuts, int *pnGubCoverCuts, int *pnLiftCuts,
                                      int *pnFlowCoverCuts, int *pnGomoryCuts, int *pnGcdCuts,
                                      int *pnCliqueCuts, int *pnDisaggCuts, int *pnPlanLocCuts,
                                      int *pnLatticeCuts, int *pnCoefRedcCuts);
/* Row slacks (right-hand side minus row value) at the MIP solution; 2009
 * without a usable MIP solution. */
PXAPI int PXgetMIPSlacks(pPXmodel pModel, double *padSlacks);
/* Next best solution of a model whose integer columns are binary: the current
 * MIP solution is excluded by a row and the model solved again; the row stays
 * so that further calls go on down the list. pnStatus gets the new MIP status. */
PXAPI int PXgetNextBestMIPSol(pPXmodel pModel, int *pnStatus);
/* Seconds of real time since the library was loaded. */
PXAPI double PXgetTic(void);

/* ---- Simplex ------------------------------------------------------------- */
/* Set (on) or clear (off) the bits of mask in an integer model parameter. */
PXAPI int PXupdate_bitmask_on(pPXmodel pModel, int nParameter, int nMask);
PXAPI int PXupdate_bitmask_off(pPXmodel pModel, int nParameter, int nMask);

/* ---- Instruction lists --------------------------------------------------- */
/* Whole models from instruction lists (objective rows first, then constraints). */
PXAPI int PXloadNLPCode(pPXmodel pModel, int nCons, int nObjs, int nVars, int nNumbers,
                        int *panObjSense, char *pszConType, char *pszVarType, int *panInstruct,
                        int nInstruct, int *paiVars, double *padNumVal, double *padVarVal,
                        int *paiObjBeg, int *panObjLen, int *paiConBeg, int *panConLen,
                        double *padLB, double *padUB);
PXAPI int PXloadInstruct(pPXmodel pModel, int nCons, int nObjs, int nVars, int nNumbers,
                         int *panObjSense, char *pszConType, char *pszVarType, int *panInstruct,
                         int nInstruct, int *paiVars, double *padNumVal, double *padVarVal,
                         int *paiObjBeg, int *panObjLen, int *paiConBeg, int *panConLen,
                         double *padLB, double *padUB);
/* Row-wise build of a linear model. */
PXAPI int PXloadLPInstRowWise(pPXmodel pModel, int nCons, int nObjs, int nVars,
                              char *pszVarType, int *paiVars, double *padVarVal, double *padLB,
                              double *padUB);
PXAPI int PXaddLRWNumbers(pPXmodel pModel, int nNumbers, double *padVals, int *paiIndex);
PXAPI int PXaddLRWobjective(pPXmodel pModel, int nSense, int nLength, int *panCode, int *piRow);
PXAPI int PXaddLRWconstraint(pPXmodel pModel, int nType, int nLength, int *panCode, int *piRow);
PXAPI int PXbuildLRWModel(pPXmodel pModel);
/* String list of a model. */
PXAPI int PXloadStringData(pPXmodel pModel, int nStrings, char **paszStrings);
PXAPI int PXloadString(pPXmodel pModel, char *pszString);
PXAPI int PXbuildStringData(pPXmodel pModel);
PXAPI int PXdeleteStringData(pPXmodel pModel);
PXAPI int PXdeleteString(pPXmodel pModel);
PXAPI int PXgetStringValue(pPXmodel pModel, int iString, double *pdValue);
/* Evaluation of one row or instruction range (modes 0 structure, 1..3 value
   or forward derivative, -2 tape gradient, 4 Taylor of order iVar). */
PXAPI int PXexecuteInstruct(pPXmodel pModel, int nMode, int nPart, int iRow, int iVar, int iBeg,
                            int iEnd, double *padX, double *padLB, double *padUB,
                            double *pdValue, double *padDeriv, double *pdLower,
                            double *pdUpper);
/* The user function that EP_USER instructions call: (model, argument
   count, argument values, user data, out value) -> 0 on success. */
typedef int (*PXusercalcFunc)(pPXmodel pModel, int nArgs, double *padArgs, void *pUserData,
                              double *pdResult);
PXAPI int PXsetUsercalc(pPXmodel pModel, PXusercalcFunc pfUsercalc, void *pUserData);
/* Declared row shape (-1 the objective; 0 none .. 6 quasi-concave) and the
   global solver's branching priority of a variable (-100..100). */
PXAPI int PXsetConstraintProperty(pPXmodel pModel, int iRow, int nProperty);
PXAPI int PXsetGOPVariablePriority(pPXmodel pModel, int iVar, int nPriority);
/* Hessian structure (row blocks: objective, then constraints) and values. */
PXAPI int PXgetHess(pPXmodel pModel, int *pnNonzeros, int *paiStarts, int *paiFirst,
                    int *paiSecond, double *padValues, double *padX);


/* ---- Model files --------------------------------------------------------- */
/* MPS (types 0 and 2 free, 1 and 3 fixed; ".gz" files through zlib), LP and
 * PTX text. After a format error PXgetFileError gives the line and its text. */
PXAPI int PXreadMPSFile(pPXmodel pModel, char *pszFname, int nFormat);
PXAPI int PXreadMPSFileFR(pPXmodel pModel, char *pszFname, int nFormat, int iObjIndex,
                          int bKeepNrows);
PXAPI int PXwriteMPSFile(pPXmodel pModel, char *pszFname, int nFormat);
PXAPI int PXwriteDualMPSFile(pPXmodel pModel, char *pszFname, int nFormat, int nObjSense);
PXAPI int PXwriteReducedMPSFile(pPXmodel pModel, char *pszFname, int nType);
PXAPI int PXreadLPFile(pPXmodel pModel, char *pszFname);
PXAPI int PXreadLPStream(pPXmodel pModel, char *pszStream, int nStreamLen);
PXAPI int PXreadPEXORFile(pPXmodel pModel, char *pszFname);
PXAPI int PXreadPEXORStream(pPXmodel pModel, char *pszStream, int nStreamLen);
PXAPI int PXwritePEXORFile(pPXmodel pModel, char *pszFname);
PXAPI int PXwriteDualPEXORFile(pPXmodel pModel, char *pszFname, int nObjSense);
PXAPI int PXreadMPIFile(pPXmodel pModel, char *pszFname);
PXAPI int PXwriteTAVROFile(pPXmodel pModel, char *pszFname);
/* The explicit dual of a linear model, built into the empty model pDual: a
 * row per primal column, the row duals then the bound duals "YL_<col>" and
 * "YU_<col>" as columns, the opposite sense; a primal basis gives a dual one. */
PXAPI int PXgetDualModel(pPXmodel pModel, pPXmodel pDual);

/* ---- Presolve ------------------------------------------------------------ */

/* ---- Dates and times ------------------------------------------------------
 * A date is yyyymmdd (int, 0 = no date); a time of day is hhmmss.cc (double,
 * the fraction is the fraction of a second). The scalar scale counts seconds
 * (or hours) from 00:00 of a process-wide base date, 1 January 1900 until
 * PXdateSetBaseDate changes it. Day of week: 0 = Sunday ... 6 = Saturday. */
PXAPI int PXdateDay(int nDate);
PXAPI int PXdateMonth(int nDate);
PXAPI int PXdateYear(int nDate);
PXAPI int PXdateDayOfWeek(int nDate);
PXAPI int PXdateHour(double dTime);
PXAPI int PXdateMinute(double dTime);
PXAPI double PXdateSecond(double dTime);
PXAPI int PXdateIsLeapYear(int nYear);
PXAPI int PXdateIsValidDate(int nDate);
PXAPI int PXdateIsValidTime(double dTime);
PXAPI int PXdateMakeDate(int nYear, int nMonth, int nDay);
PXAPI double PXdateMakeTime(int nHour, int nMinute, double dSecond);
PXAPI void PXdateNow(int *pnDate, double *pdTime);
PXAPI void PXdateSetBaseDate(int nYear, int nMonth, int nDay);
PXAPI double PXdateScalarSec(int nDate, double dTime);
PXAPI double PXdateScalarHour(int nDate, double dTime);
PXAPI void PXdateScalarSecInverse(double dSecs, int *pnDate, double *pdTime);
PXAPI void PXdateScalarHourInverse(double dHours, int *pnDate, double *pdTime);
/* Second date-time minus first, in seconds; 2024 beyond the scale's limit. */
PXAPI int PXdateDiffSecs(int nYear1, int nMonth1, int nDay1, int nHour1, int nMinute1,
                         double dSecond1, int nYear2, int nMonth2, int nDay2, int nHour2,
                         int nMinute2, double dSecond2, double *pdDiff);
/* The date-time moved by dSecs; every output may be NULL; 2024 when the
 * start is beyond the limit or the result falls before the base date. */
PXAPI int PXdateYmdhms(double dSecs, int nYear, int nMonth, int nDay, int nHour,
                       int nMinute, double dSecond, int *pnYear, int *pnMonth, int *pnDay,
                       int *pnHour, int *pnMinute, double *pdSecond, int *pnDayOfWeek);
/* Current local date-time in parts; every output may be NULL. */
PXAPI int PXdateToday(int *pnYear, int *pnMonth, int *pnDay, int *pnHour, int *pnMinute,
                      double *pdSecond, int *pnDayOfWeek);

/* ---- Dense linear algebra ----------------------------------------------------
 * Matrices are row-major arrays of doubles. A matrix found singular gives
 * 2598. Symmetric eigenvalues ascend; eigenvector k is row k of the output. */
PXAPI int PXgetEigs(int n, char cUplo, double *padA, double *padW, double *padZ,
                    int *pnInfo);
/* cJob 'B', 'L' or 'R' asks for left and/or right eigenvectors (real and
 * imaginary parts, row j belongs to eigenvalue j); other letters: values only. */
PXAPI int PXgetEigg(int n, char cJob, double *padA, double *padWR, double *padWI,
                    double *padVRr, double *padVRi, double *padVLr, double *padVLi,
                    int *pnInfo);
PXAPI int PXgetMatrixCholFactor(int n, char cUplo, double *padA, double *padL, int *pnInfo);
PXAPI int PXgetMatrixDeterminant(int n, double *padA, double *pdDet, int *pnInfo);
PXAPI int PXgetMatrixInverse(int n, double *padA, double *padAinv, int *pnInfo);
PXAPI int PXgetMatrixQRFactor(int m, int n, double *padA, double *padQ, double *padR,
                              int *pnInfo);
/* Least squares of Y (n) on the p columns of X (n x p, row-major). An
 * intercept is fitted when pdB0 is not NULL; padRes (residuals) and padStats
 * (R-squared, F, p-value, error variance) may be NULL. */
PXAPI int PXregress(int n, int p, double *padY, double *padX, double *padB, double *pdB0,
                    double *padRes, double *padStats);

/* ---- Linearization, relaxation and reduction of instruction lists --------
 * PXlinearizeModel rewrites the nonlinear operators of a loaded
 * instruction-list model into linear rows over auxiliary continuous, binary
 * and integer variables (level 1: ABS, MIN, MAX, products, powers; level 2
 * also logical operators, comparisons, IF, SIGN, FLOOR, INT). */
PXAPI int PXlinearizeModel(pPXmodel pModel, int nLevel);
PXAPI int PXconvexrelaxModel(pPXmodel pModel, int nMode);
PXAPI int PXsuboutModel(pPXmodel pModel);

/* ---- Version ------------------------------------------------------------- */
/* Version text (one line) and build text (a few lines); either may be NULL. */
PXAPI void PXgetVersionInfo(char *pachVernum, char *pachBuildDate);

/* ---- Infeasibility analysis, global and quadratic entries, block structure
 * (developer section: analysis) ---------------------------------------------- */
/* Bits of the analysis level of PXfindIIS / PXfindIUS. */
#define PX_NECESSARY_ROWS                            1
#define PX_NECESSARY_COLS                            2
#define PX_SUFFICIENT_ROWS                           4
#define PX_SUFFICIENT_COLS                           8
/* IIS of a model whose last solve found it infeasible (level <= 0: the
 * model's PX_IPARAM_IIS_ANALYZE_LEVEL); read the result with PXgetIIS.
 * 2009 when the last solve found a solution or none is on record, 2029 for
 * quadratic, conic or nonlinear models; 2016/2017/2023 leave a partial IIS. */
PXAPI int PXfindIIS(pPXmodel pModel, int nLevel);
/* Irreducible unbounded set of columns of a model whose last solve found it
 * unbounded; read with PXgetIUS. Same refusals as PXfindIIS. */
PXAPI int PXfindIUS(pPXmodel pModel, int nLevel);
/* Global solve: linear and integer models through the LP and MIP solvers,
 * the result also kept as the global solution record; quadratic, conic and
 * nonlinear models give 2029. pnStatus may be NULL. */
PXAPI int PXsolveGOP(pPXmodel pModel, int *pnStatus);
/* Quadratic solve entry: a model without quadratic terms solves as an LP or
 * MIP; quadratic, conic and nonlinear models give 2029. */
PXAPI int PXoptimizeQP(pPXmodel pModel, int *pnStatus);
/* New-incumbent callback of the global solver (model, user data, objective,
 * point). */
typedef int (*PXGOPcallbackFunc)(pPXmodel pModel, void *pUserData, double dObjval,
                                 double *padPrimal);
PXAPI int PXsetGOPCallback(pPXmodel pModel, PXGOPcallbackFunc pfCallback, void *pUserData);
/* Convexity of the model: 0 convex (linear parts, positive semidefinite
 * quadratic objective of a minimization, convex quadratic rows), 2018 not
 * convex, 2029 nonlinear instruction lists. */
PXAPI int PXcheckConvexity(pPXmodel pModel);
/* Solve through an external solver: kind 3 needs an external solver library
 * (none can be bound in this build: 2029), kind 6 gives 2029, any other kind
 * is 0 without action. */
PXAPI int PXsolveExternally(pPXmodel pModel, int nKind, int nArg1, int nArg2, int nArg3);
/* Row and column orders towards lower-triangular form (orders map position to
 * index, positions map index to position). */
PXAPI int PXfindLtf(pPXmodel pModel, int *panColOrder, int *panRowOrder, int *panColPos,
                    int *panRowPos);
/* Finds a block structure (method PX_IPARAM_BNP_FIND_BLK; *pnBlock in: blocks
 * wanted, out: blocks found, linking block not counted), keeps it in the
 * model, and gives orders that list the linking block first, then block by
 * block. */
PXAPI int PXdisplayBlockStructure(pPXmodel pModel, int *pnBlock, int *panColOrder,
                                  int *panRowOrder, int *panColPos, int *panRowPos);
/* Decomposition solve of a linear MIP over its row blocks (nBlock blocks
 * wanted, 0 free; pszBlockFile unused unless blocks are read from a file):
 * this build solves the whole model by branch-and-bound. Nonlinear,
 * quadratic and conic models give 2029. */
PXAPI int PXsolveMipBnp(pPXmodel pModel, int nBlock, char *pszBlockFile, int *pnStatus);
/* All-different constraints: count, then per constraint its size, lowest and
 * highest value and the start of its members, and the member columns (every
 * output but the count may be NULL). */
PXAPI int PXgetALLDIFFData(pPXmodel pModel, int *pnCount, int *panSize, int *panLow,
                           int *panHigh, int *paiStart, int *paiCols);
/* ---- end of section: analysis ---- */

/* ---- Stochastic programs and samplers (developer section: stoc) ------------
 * A model becomes a stochastic program through its stages, stochastic
 * parameters and random events. Positions of a stochastic entry: (row, col)
 * a matrix coefficient; (-1, col) a cost; (-2, col), (-3, col), (-4, col) a
 * lower, upper or both bounds; (row, -5) a right-hand side; column -8 with
 * the parameter index an instruction-list operand. Modify rules: 0 replace,
 * 1 add, 2 subtract. Calls on a model without stochastic data give 2309. */
typedef struct pxSample *pPXsample;

/* Typed setters of one stochastic parameter; 2024 for an id that is not a
 * stochastic parameter of that type or a value outside its range. */
PXAPI int PXsetModelStocIntParameter(pPXmodel pModel, int nParameter, int nValue);
PXAPI int PXsetModelStocDouParameter(pPXmodel pModel, int nParameter, double dValue);
PXAPI int PXgetStocParOutcomes(pPXmodel pModel, int jScenario, double *padVals, double *pdScenProb);
PXAPI int PXsetNumStages(pPXmodel pModel, int numStages);
PXAPI int PXloadConstraintStages(pPXmodel pModel, int *panRstage);
PXAPI int PXloadVariableStages(pPXmodel pModel, int *panCstage);
PXAPI int PXloadStageData(pPXmodel pModel, int numStages, int *panRstage, int *panCstage);
PXAPI int PXgetConstraintStages(pPXmodel pModel, int *panStage);
PXAPI int PXgetVariableStages(pPXmodel pModel, int *panStage);
PXAPI int PXloadStocParData(pPXmodel pModel, int *panSparStage, double *padSparValue);
PXAPI int PXgetStocParData(pPXmodel pModel, int *panSparStage, double *padSparValue);
PXAPI int PXaddDiscreteIndep(pPXmodel pModel, int iRow, int jCol, int iStv, int nRealizations,
                             double *padProbs, double *padVals, int iModifyRule);
PXAPI int PXaddDiscreteBlocks(pPXmodel pModel, int iStage, int nRealzBlock, double *padProb,
                              int *pakStart, int *paiRows, int *paiCols, int *paiStvs,
                              double *padVals, int iModifyRule);
PXAPI int PXaddParamDistIndep(pPXmodel pModel, int iRow, int jCol, int iStv, int nDistType,
                              int nParams, double *padParams, int iModifyRule);
PXAPI int PXgetDiscreteIndep(pPXmodel pModel, int iEvent, int *pnDistType, int *piStage,
                             int *piRow, int *pjCol, int *piStv, int *pnRealizations,
                             double *padProbs, double *padVals, int *piModifyRule);
PXAPI int PXgetParamDistIndep(pPXmodel pModel, int iEvent, int *pnDistType, int *piStage,
                              int *piRow, int *pjCol, int *piStv, int *pnParams,
                              double *padParams, int *piModifyRule);
PXAPI int PXgetDiscreteBlocks(pPXmodel pModel, int iEvent, int *pnDistType, int *piStage,
                              int *pnRealzBlock, double *padProbs, int *piModifyRule);
PXAPI int PXgetDiscreteBlockOutcomes(pPXmodel pModel, int iEvent, int iRealz, int *pnRealz,
                                     int *paiArows, int *paiAcols, int *paiStvs,
                                     double *padVals);
PXAPI int PXloadSampleSizes(pPXmodel pModel, int *panSampleSize);
PXAPI int PXgetSampleSizes(pPXmodel pModel, int *panSampleSize);
PXAPI int PXloadCorrelationMatrix(pPXmodel pModel, int nDim, int nCorrType, int nQCnnz,
                                  int *paiQCcols1, int *paiQCcols2, double *padQCcoef);
PXAPI int PXgetCorrelationMatrix(pPXmodel pModel, int iFlag, int nCorrType, int *pnQCnnz,
                                 int *paiQCcols1, int *paiQCcols2, double *padQCcoef);
PXAPI int PXaddChanceConstraint(pPXmodel pModel, int iSense, int nCons, int *paiCons,
                                double dPrLevel, double dObjWeight);
PXAPI int PXgetChanceConstraint(pPXmodel pModel, int iChance, int *piSense, int *pnCons,
                                int *paiCons, double *pdProb, double *pdObjWeight);
/* Rows holding a stochastic entry, ascending; 2309 when there are none. */
PXAPI int PXgetStocRowIndices(pPXmodel pModel, int *paiSrows);
PXAPI int PXgetStocCCPInfo(pPXmodel pModel, int nQuery, int nScenarioIndex, int nCPPIndex,
                           double *pdResult);
/* Solves a program whose randomness is discrete through its deterministic
 * equivalent; parametric (continuous) distributions and chance constraints
 * give 2029 in this build. */
PXAPI int PXsolveSP(pPXmodel pModel, int *pnStatus);
PXAPI pPXmodel PXgetDeteqModel(pPXmodel pModel, int iDeqType, int *pnErrorCode);
PXAPI pPXmodel PXgetDeteqModelPtr(pPXmodel pModel, int iDeqType, int *pnErrorCode);
PXAPI pPXmodel PXgetScenarioModel(pPXmodel pModel, int jScenario, int *pnErrorCode);
PXAPI int PXgetNodePrimalSolution(pPXmodel pModel, int jScenario, int iStage, double *padX);
PXAPI int PXgetScenarioPrimalSolution(pPXmodel pModel, int jScenario, double *padX,
                                      double *pdObj);
PXAPI int PXgetScenarioDualSolution(pPXmodel pModel, int jScenario, double *padY);
PXAPI int PXgetScenarioReducedCost(pPXmodel pModel, int jScenario, double *padD);
/* Writers of the stochastic file sets and of the scenario solution report. */
PXAPI int PXwriteSMPSFile(pPXmodel pModel, char *pszCorefile, char *pszTimefile,
                          char *pszStocfile, int nMPStype);
PXAPI int PXwriteSMPIFile(pPXmodel pModel, char *pszCorefile, char *pszTimefile,
                          char *pszStocfile);
PXAPI int PXwriteScenarioSolutionFile(pPXmodel pModel, int jScenario, char *pszFname);

/* Samplers of the environment. Function types of PXsampEvalDistr: 1 density
 * (mass), 2 distribution, 3 inverse distribution, 4 density derivative. */
PXAPI pPXsample PXsampCreate(pPXenv pEnv, int nDistType, int *pnErrorCode);
PXAPI int PXsampDelete(pPXsample *ppSample);
PXAPI int PXsampSetDistrParam(pPXsample pSample, int nIndex, double dValue);
PXAPI int PXsampGetDistrParam(pPXsample pSample, int nIndex, double *pdValue);
PXAPI int PXsampEvalDistr(pPXsample pSample, int nFuncType, double dX, double *pdResult);
/* ---- end of section: stoc ---- */

/* ---- Alternative optima (developer section: nextbest) ---------------------
 * After an LP solve to optimality each call loads a further optimal solution
 * from the model's solution pool (searched for on the first call); 2009 when
 * there is none (left), 2088 when the pool reached PX_IPARAM_SOLPOOL_LIM.
 * pnStatus receives the loaded solution's primal status when it is not 2,
 * or the status that keeps a search from starting. */
#define PX_SOLVER_MODE_POOLEDGE                      2
PXAPI int PXgetNextBestSol(pPXmodel pModel, int *pnStatus);
/* ---- end of section: nextbest ---- */

/* ---- MPI writer (developer section: mpiw) ---------------------------------
 * Writes a model held as instruction lists (or as plain linear data) as an
 * MPI file that PXreadMPIFile reads back: 0, 2010 null argument, 2009 no
 * data in either form, 2002 the file cannot be opened, 2057 a name wider than 256
 * characters, 2008 the list lacks bounds or refers to an unknown number. */
PXAPI int PXwriteMPIFile(pPXmodel pModel, char *pszFname);
/* ---- end of section: mpiw ---- */

#ifdef __cplusplus
}
#endif
#endif /* PEXOR_H */
