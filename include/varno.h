/*
 * varno.h - the public interface of the VARNO optimisation library.
 *
 * Every exported function exists in three integer-width families with the same
 * suffix: VRN (int counts, begin arrays and sizes), VRNS (int counts and begin
 * arrays, 64-bit buffer sizes and work counters) and VRNL (64-bit nonzero
 * counts, begin arrays, sizes and counters). Every function returns an int
 * status, 0 for success, unless its prototype says otherwise.
 *
 * Threads: an environment and the problems created in it are used by one
 * thread at a time; the library does not lock its per-environment state, so
 * two threads calling into one environment at the same time (even on
 * different problems) is not allowed. Separate environments may be used from
 * separate threads at the same time, and each repeats its results bit for
 * bit. The library's own parallelism is asked for with VRN_PARAM_THREADS, not
 * by calling it from several threads. Callbacks run on the library's threads
 * and may call only what the callback rules allow (their own context's
 * queries and actions; from informational callbacks, the functions that
 * accept status 1804). See README.md, "Threads".
 *
 * Sections between BEGIN/END GENERATED markers are written by the project's
 * generators from their tables; edit the tables, not the sections.
 */
#ifndef VARNO_H
#define VARNO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VARNO_BUILDING_LIBRARY)
#define VRNAPI __attribute__((visibility("default")))
#else
#define VRNAPI
#endif

#define VRN_VERSION "12.10.0.0"
#define VRN_VERSIONNUMBER 12100000

/* Handles. Opaque to clients. */
typedef struct vrnenv *VRNENV;
typedef const struct vrnenv *CVRNENVptr;
typedef struct vrnlp *VRNLP;
typedef const struct vrnlp *CVRNLPptr;
typedef struct vrnnet *VRNNET;
typedef const struct vrnnet *CVRNNETptr;
typedef struct vrnchannel *VRNCHNL;
typedef struct vrnparamset *VRNPARAMSET;
typedef struct vrncallbackcontext *VRNCALLBACKCONTEXTptr;
typedef struct vrnserializer *VRNSERIALIZERptr;
typedef struct vrndeserializer *VRNDESERIALIZERptr;

/* Integer types that are the same width in every family. */
typedef int VRNINT;
typedef long long VRNLONG;
typedef char VRNBYTE;

/* A client allocator for VRNEopenVARNOallocator. Every slot is called with the
 * record's own address first (self). The functions must be callable from
 * several threads at once, return NULL on failure and leave the old block valid
 * when realloc fails; memalign must honour the alignment asked for. The record
 * must stay valid and unchanged until the environment is closed. */
typedef struct vrnallocator vrnallocator;
struct vrnallocator {
  vrnallocator *self;
  void *(*malloc)(vrnallocator *self, size_t size);
  void *(*calloc)(vrnallocator *self, size_t n, size_t size);
  void *(*memalign)(vrnallocator *self, size_t align, size_t size);
  void *(*realloc)(vrnallocator *self, void *p, size_t size);
  void (*free)(vrnallocator *self, void *p);
};

/* Progress of a MIP search as VRNEgetasyncmipprogress reports it. The caller
 * owns the record and sets x (room for as many values as the length it passes)
 * before the call; the library reads x and writes the other fields. */
typedef struct vrnasyncmipprogress {
  long long nodes;       /* nodes processed */
  int restarts;          /* restarts of the search, -1 when it keeps no count */
  double seconds;        /* elapsed seconds of the search */
  long long nodesleft;   /* open nodes; 0 when the search has finished */
  double incumbent;      /* objective of the incumbent, 1e75 when there is none */
  double bestbound;      /* best bound, -1e75 when there is none */
  long long reserved;    /* left untouched */
  long long nvalues;     /* number of incumbent values written to x */
  double *x;             /* caller's array for the incumbent's values */
} VRNASYNCMIPPROGRESS;

/* Message function of a channel destination (VRNaddfuncdest). */
typedef void (*VRNMSGFUNC)(void *handle, const char *text);

/* BEGIN GENERATED ERROR CODES */
/* Error codes: every non-zero status a function returns is one of these. */
#define VRNERR_NO_MEMORY                    1001
#define VRNERR_NO_ENVIRONMENT               1002
#define VRNERR_BAD_ARGUMENT                 1003
#define VRNERR_NULL_POINTER                 1004
#define VRNERR_CALLBACK                     1006
#define VRNERR_NO_PROBLEM                   1009
#define VRNERR_LIMITS_TOO_BIG               1012
#define VRNERR_BAD_PARAM_NUM                1013
#define VRNERR_PARAM_TOO_SMALL              1014
#define VRNERR_PARAM_TOO_BIG                1015
#define VRNERR_NOT_FOR_MIP                  1017
#define VRNERR_NOT_FOR_QP                   1018
#define VRNERR_THREAD_LIMIT                 1020
#define VRNERR_BAD_PROBLEM_TYPE             1022
#define VRNERR_NOT_ONE_PROBLEM              1023
#define VRNERR_NOT_MILP                     1024
#define VRNERR_STR_PARAM_TOO_LONG           1026
#define VRNERR_DECOMPRESSION                1027
#define VRNERR_BAD_PARAM_NAME               1028
#define VRNERR_NOT_MIQP                     1029
#define VRNERR_NOT_FOR_QCP                  1031
#define VRNERR_NO_CHANNEL                   1051
#define VRNERR_NO_FILE_POINTER              1052
#define VRNERR_NO_FUNCTION                  1053
#define VRNERR_CALLBACK_INCONSISTENT        1060
#define VRNERR_NOT_FOR_MULTIOBJ             1070
#define VRNERR_NOT_DISTMIP                  1071
#define VRNERR_PRESLV_INF_OR_UNBD           1101
#define VRNERR_NO_PRESOLVED_PROBLEM         1103
#define VRNERR_PRESLV_ABORT                 1106
#define VRNERR_PRESLV_BASIS_MEM             1107
#define VRNERR_PRESLV_COPY_SOS              1108
#define VRNERR_PRESLV_COPY_ORDER            1109
#define VRNERR_PRESLV_SOLN_MIP              1110
#define VRNERR_PRESLV_SOLN_QP               1111
#define VRNERR_PRESLV_START_LP              1112
#define VRNERR_PRESLV_FAIL_BASIS            1114
#define VRNERR_PRESLV_NO_BASIS              1115
#define VRNERR_PRESLV_INF                   1117
#define VRNERR_PRESLV_UNBD                  1118
#define VRNERR_NEED_DUAL_FORMULATION        1119
#define VRNERR_PRESLV_UNCRUSH_FORM          1120
#define VRNERR_PRESLV_CRUSH_FORM            1121
#define VRNERR_PRESLV_BAD_PARAM             1122
#define VRNERR_PRESLV_TIME_LIM              1123
#define VRNERR_PRESLV_DETTIME_LIM           1124
#define VRNERR_INDEX_RANGE                  1200
#define VRNERR_COL_INDEX_RANGE              1201
#define VRNERR_ROW_INDEX_RANGE              1203
#define VRNERR_INDEX_RANGE_LOW              1205
#define VRNERR_INDEX_RANGE_HIGH             1206
#define VRNERR_NEGATIVE_SURPLUS             1207
#define VRNERR_ARRAY_TOO_LONG               1208
#define VRNERR_BAD_DEFAULT_NAMES            1209
#define VRNERR_NAME_NOT_FOUND               1210
#define VRNERR_RHS_NOT_IN_OBJ               1211
#define VRNERR_UNSUPPORTED_CONSTRAINT_TYPE  1212
#define VRNERR_BAD_PWL_FUNCTION             1213
#define VRNERR_BAD_SENSE                    1215
#define VRNERR_BAD_INDICATOR_TYPE           1216
#define VRNERR_NO_SOLN                      1217
#define VRNERR_NO_NAMES                     1219
#define VRNERR_NOT_FIXED                    1221
#define VRNERR_DUPLICATE_ENTRY              1222
#define VRNERR_NO_BARRIER_SOLN              1223
#define VRNERR_NAN_ENTRY                    1225
#define VRNERR_ARRAY_NOT_ASCENDING          1226
#define VRNERR_COUNT_RANGE                  1227
#define VRNERR_COUNT_OVERLAP                1228
#define VRNERR_BAD_LUB                      1229
#define VRNERR_NODE_INDEX_RANGE             1230
#define VRNERR_ARC_INDEX_RANGE              1231
#define VRNERR_NO_DUAL_SOLN                 1232
#define VRNERR_NUMERIC_ENTRY                1233
#define VRNERR_THREAD_FAILED                1234
#define VRNERR_ENCODING_CONVERSION          1235
#define VRNERR_CONTROL_CHARACTER            1236
#define VRNERR_INDEX_NOT_BASIC              1251
#define VRNERR_NEED_OPTIMAL_SOLN            1252
#define VRNERR_BAD_STATUS                   1253
#define VRNERR_NOT_UNBOUNDED                1254
#define VRNERR_SBASE_INCOMPAT               1255
#define VRNERR_SINGULAR                     1256
#define VRNERR_PRICE_MISMATCH               1257
#define VRNERR_NO_FACTOR                    1258
#define VRNERR_NO_SENSIT                    1260
#define VRNERR_NO_BASIC_SOLN                1261
#define VRNERR_NO_BASIS                     1262
#define VRNERR_ABORT_STRONGBRANCH           1263
#define VRNERR_NO_NORMS                     1264
#define VRNERR_NOT_DUAL_UNBOUNDED           1265
#define VRNERR_TILIM_STRONGBRANCH           1266
#define VRNERR_BAD_PIVOT                    1267
#define VRNERR_TILIM_CONDITION_NO           1268
#define VRNERR_NO_KAPPASTATS                1269
#define VRNERR_DETTILIM_STRONGBRANCH        1270
#define VRNERR_BAD_METHOD                   1292
#define VRNERR_MULTIOBJ_SUBPROB_SOLVE       1300
#define VRNERR_NO_FILENAME                  1421
#define VRNERR_FAIL_OPEN_WRITE              1422
#define VRNERR_FAIL_OPEN_READ               1423
#define VRNERR_BAD_FILETYPE                 1424
#define VRNERR_XML_PARSE                    1425
#define VRNERR_FILE_IO                      1426
#define VRNERR_LP_SYNTAX                    1427
#define VRNERR_TOO_MANY_ROWS                1431
#define VRNERR_TOO_MANY_COLS                1432
#define VRNERR_TOO_MANY_COEFFS              1433
#define VRNERR_BAD_NUMBER                   1434
#define VRNERR_BAD_EXPONENT                 1435
#define VRNERR_NO_OBJ_SENSE                 1436
#define VRNERR_QCP_SENSE_FILE               1437
#define VRNERR_BAD_LAZY_UCUT                1438
#define VRNERR_BAD_INDCONSTR                1439
#define VRNERR_NO_NAME_SECTION              1441
#define VRNERR_BAD_SOS_TYPE                 1442
#define VRNERR_COL_ROW_REPEATS              1443
#define VRNERR_RIM_ROW_REPEATS              1444
#define VRNERR_ROW_REPEATS                  1445
#define VRNERR_COL_REPEATS                  1446
#define VRNERR_RIM_REPEATS                  1447
#define VRNERR_ROW_UNKNOWN                  1448
#define VRNERR_COL_UNKNOWN                  1449
#define VRNERR_NO_ROW_SENSE                 1453
#define VRNERR_EXTRA_FX_BOUND               1454
#define VRNERR_EXTRA_FR_BOUND               1455
#define VRNERR_EXTRA_BV_BOUND               1456
#define VRNERR_BAD_BOUND_TYPE               1457
#define VRNERR_UP_BOUND_REPEATS             1458
#define VRNERR_LO_BOUND_REPEATS             1459
#define VRNERR_NO_BOUND_TYPE                1460
#define VRNERR_NO_QMATRIX_SECTION           1462
#define VRNERR_INT_TOO_BIG_INPUT            1463
#define VRNERR_NAME_TOO_LONG                1464
#define VRNERR_LINE_TOO_LONG                1465
#define VRNERR_NO_ROWS_SECTION              1471
#define VRNERR_NO_COLUMNS_SECTION           1472
#define VRNERR_BAD_SECTION_BOUNDS           1473
#define VRNERR_RANGES_OUT_OF_ORDER          1474
#define VRNERR_BAD_SECTION_QMATRIX          1475
#define VRNERR_NO_OBJECTIVE                 1476
#define VRNERR_ROW_REPEAT_PRINT             1477
#define VRNERR_COL_REPEAT_PRINT             1478
#define VRNERR_RIMNZ_REPEATS                1479
#define VRNERR_EXTRA_INTORG                 1480
#define VRNERR_EXTRA_INTEND                 1481
#define VRNERR_EXTRA_SOSORG                 1482
#define VRNERR_EXTRA_SOSEND                 1483
#define VRNERR_TOO_MANY_RIMS                1484
#define VRNERR_TOO_MANY_RIMNZ               1485
#define VRNERR_NO_ROW_NAME                  1486
#define VRNERR_BAD_OBJ_SENSE                1487
#define VRNERR_BAD_MULTIOBJ_ATTRIBUTE       1488
#define VRNERR_NO_OBJ_NAME                  1489
#define VRNERR_NET_DATA                     1530
#define VRNERR_NOT_MIN_COST_FLOW            1531
#define VRNERR_BAD_ROW_ID                   1532
#define VRNERR_BAD_CHAR                     1537
#define VRNERR_NET_FILE_SHORT               1538
#define VRNERR_BAS_FILE_SHORT               1550
#define VRNERR_BAD_INDICATOR                1551
#define VRNERR_NO_ENDATA                    1552
#define VRNERR_FILE_ENTRIES                 1553
#define VRNERR_SBASE_ILLEGAL                1554
#define VRNERR_BAS_FILE_SIZE                1555
#define VRNERR_NO_VECTOR_SOLN               1556
#define VRNERR_NOT_SAV_FILE                 1560
#define VRNERR_SAV_FILE_DATA                1561
#define VRNERR_SAV_FILE_WRITE               1562
#define VRNERR_FILE_FORMAT                  1563
#define VRNERR_SAV_FILE_INTERPRET           1564
#define VRNERR_ADJ_SIGNS                    1602
#define VRNERR_RHS_IN_OBJ                   1603
#define VRNERR_ADJ_SIGN_SENSE               1604
#define VRNERR_QUAD_IN_ROW                  1605
#define VRNERR_ADJ_SIGN_QUAD                1606
#define VRNERR_NO_OPERATOR                  1607
#define VRNERR_NO_OP_OR_SENSE               1608
#define VRNERR_NO_ID_FIRST                  1609
#define VRNERR_NO_RHS_COEFF                 1610
#define VRNERR_NO_NUMBER_FIRST              1611
#define VRNERR_NO_QUAD_EXP                  1612
#define VRNERR_QUAD_EXP_NOT_2               1613
#define VRNERR_NO_QP_OPERATOR               1614
#define VRNERR_NO_NUMBER                    1615
#define VRNERR_NO_ID                        1616
#define VRNERR_BAD_ID                       1617
#define VRNERR_BAD_EXPO_SPEC                1618
#define VRNERR_Q_DIVISOR                    1619
#define VRNERR_NO_BOUND_SENSE               1621
#define VRNERR_BAD_BOUND_SENSE              1622
#define VRNERR_NO_NUMBER_BOUND              1623
#define VRNERR_NO_EXP_NOTATION              1650
#define VRNERR_NOT_ENOUGH_ENTRIES           1660
#define VRNERR_CONFLICT_UNAVAILABLE         1719
#define VRNERR_INFEASIBILITY_NOT_REPRODUCED 1720
#define VRNERR_TUNE_MIXED                   1730
#define VRNERR_TMP_FILE_OPEN                1801
#define VRNERR_TMP_FILE_READ                1802
#define VRNERR_TMP_FILE_WRITE               1803
#define VRNERR_IN_INFOCALLBACK              1804
#define VRNERR_MIPDYN_WITH_CALLBACKS        1805
#define VRNERR_WRONG_ENVIRONMENT            1806
#define VRNERR_INCOMPATIBLE_PARAMS          1807
#define VRNERR_LOCK_CREATE                  1808
#define VRNERR_SYNC_CREATE                  1809
#define VRNERR_INT_OVERFLOW                 1810
#define VRNERR_UNSUPPORTED_OPERATION        1811
#define VRNERR_PROTOCOL                     1812
#define VRNERR_OS_ERROR                     1813
#define VRNERR_DLL_LOAD                     1814
#define VRNERR_DLL_SYMBOL                   1815
#define VRNERR_REMOTE_MULTIPLE_PROBLEMS     1816
#define VRNERR_BENDERS_NO_DECOMPOSITION     2000
#define VRNERR_BENDERS_NOT_CONVERGING       2001
#define VRNERR_BENDERS_BAD_DECOMPOSITION    2002
#define VRNERR_NOT_FOR_BENDERS              2004
#define VRNERR_BENDERS_MIP_SUBPROB_SOLVE    2005
#define VRNERR_NOT_MIP                      3003
#define VRNERR_NEGATIVE_PRIORITY            3006
#define VRNERR_BAD_DIRECTION                3007
#define VRNERR_BAD_SOS_TYPE_ENTRY           3009
#define VRNERR_SOS_WEIGHTS_NOT_UNIQUE       3010
#define VRNERR_BAD_DIRECTION_FILE           3012
#define VRNERR_NO_SOS                       3015
#define VRNERR_NO_ORDER                     3016
#define VRNERR_INT_TOO_BIG                  3018
#define VRNERR_MIP_SUBPROB_SOLVE            3019
#define VRNERR_NO_MIP_START                 3020
#define VRNERR_BAD_CTYPE                    3021
#define VRNERR_NO_INT_X                     3023
#define VRNERR_NO_SOLN_POOL                 3024
#define VRNERR_CANDIDATE_NOT_POINT          3025
#define VRNERR_CANDIDATE_NOT_RAY            3026
#define VRNERR_MISSING_SOS_TYPE             3301
#define VRNERR_NO_TREE                      3412
#define VRNERR_TREE_MEMORY_LIMIT            3413
#define VRNERR_FILTER_VARIABLE_TYPE         3414
#define VRNERR_NODE_ON_DISK                 3504
#define VRNERR_THREAD_BINDING               3700
#define VRNERR_BAD_PERMUTATION              4005
#define VRNERR_NOT_CONVEX                   5002
#define VRNERR_NOT_QP                       5004
#define VRNERR_DUPLICATE_Q_PAIR             5011
#define VRNERR_Q_NOT_SYMMETRIC              5012
#define VRNERR_Q_NOT_INDEFINITE             5014
#define VRNERR_QCP_SENSE                    6002
#define VRNERR_VARIABILITY_RUN_NOT_COUNTED  9024

/* Bytes of the buffer given to VRNgeterrorstring. */
#define VRN_ERRORSTRING_SIZE 512
/* END GENERATED ERROR CODES */

/* BEGIN GENERATED PARAMETERS */
/* Parameter numbers, by old name and by hierarchical name. */
#define VRN_PARAM_ADVIND 1001
#define VRNPARAM_Advance 1001
#define VRN_PARAM_AGGFILL 1002
#define VRNPARAM_Preprocessing_Fill 1002
#define VRN_PARAM_AGGIND 1003
#define VRNPARAM_Preprocessing_Aggregator 1003
#define VRN_PARAM_CFILEMUL 1005
#define VRNPARAM_Internal_cfilemul 1005
#define VRN_PARAM_CLOCKTYPE 1006
#define VRNPARAM_ClockType 1006
#define VRN_PARAM_CRAIND 1007
#define VRNPARAM_Simplex_Crash 1007
#define VRN_PARAM_DEPIND 1008
#define VRNPARAM_Preprocessing_Dependency 1008
#define VRN_PARAM_DPRIIND 1009
#define VRNPARAM_Simplex_DGradient 1009
#define VRN_PARAM_PRICELIM 1010
#define VRNPARAM_Simplex_Pricing 1010
#define VRN_PARAM_EPMRK 1013
#define VRNPARAM_Simplex_Tolerances_Markowitz 1013
#define VRN_PARAM_EPOPT 1014
#define VRNPARAM_Simplex_Tolerances_Optimality 1014
#define VRN_PARAM_EPPER 1015
#define VRNPARAM_Simplex_Perturbation_Constant 1015
#define VRN_PARAM_EPRHS 1016
#define VRNPARAM_Simplex_Tolerances_Feasibility 1016
#define VRN_PARAM_SIMDISPLAY 1019
#define VRNPARAM_Simplex_Display 1019
#define VRN_PARAM_ITLIM 1020
#define VRNPARAM_Simplex_Limits_Iterations 1020
#define VRN_PARAM_ROWREADLIM 1021
#define VRNPARAM_Read_Constraints 1021
#define VRN_PARAM_NETFIND 1022
#define VRNPARAM_Network_NetFind 1022
#define VRN_PARAM_COLREADLIM 1023
#define VRNPARAM_Read_Variables 1023
#define VRN_PARAM_NZREADLIM 1024
#define VRNPARAM_Read_Nonzeros 1024
#define VRN_PARAM_OBJLLIM 1025
#define VRNPARAM_Simplex_Limits_LowerObj 1025
#define VRN_PARAM_OBJULIM 1026
#define VRNPARAM_Simplex_Limits_UpperObj 1026
#define VRN_PARAM_PERIND 1027
#define VRNPARAM_Simplex_Perturbation_Indicator 1027
#define VRN_PARAM_PERLIM 1028
#define VRNPARAM_Simplex_Limits_Perturbation 1028
#define VRN_PARAM_PPRIIND 1029
#define VRNPARAM_Simplex_PGradient 1029
#define VRN_PARAM_PREIND 1030
#define VRNPARAM_Preprocessing_Presolve 1030
#define VRN_PARAM_REINV 1031
#define VRNPARAM_Simplex_Refactor 1031
#define VRN_PARAM_RFILEMUL 1033
#define VRNPARAM_Internal_rfilemul 1033
#define VRN_PARAM_SCAIND 1034
#define VRNPARAM_Read_Scale 1034
#define VRN_PARAM_SCRIND 1035
#define VRNPARAM_ScreenOutput 1035
#define VRN_PARAM_SINGLIM 1037
#define VRNPARAM_Simplex_Limits_Singularity 1037
#define VRN_PARAM_SINGTOL 1038
#define VRNPARAM_Internal_singtol 1038
#define VRN_PARAM_TILIM 1039
#define VRNPARAM_TimeLimit 1039
#define VRN_PARAM_PREDUAL 1044
#define VRNPARAM_Preprocessing_Dual 1044
#define VRN_PARAM_PREPASS 1052
#define VRNPARAM_Preprocessing_NumPass 1052
#define VRN_PARAM_DATACHECK 1056
#define VRNPARAM_Read_DataCheck 1056
#define VRN_PARAM_REDUCE 1057
#define VRNPARAM_Preprocessing_Reduce 1057
#define VRN_PARAM_PRELINEAR 1058
#define VRNPARAM_Preprocessing_Linear 1058
#define VRN_PARAM_LPMETHOD 1062
#define VRNPARAM_LPMethod 1062
#define VRN_PARAM_QPMETHOD 1063
#define VRNPARAM_QPMethod 1063
#define VRN_PARAM_WORKDIR 1064
#define VRNPARAM_WorkDir 1064
#define VRN_PARAM_WORKMEM 1065
#define VRNPARAM_WorkMem 1065
#define VRN_PARAM_THREADS 1067
#define VRNPARAM_Threads 1067
#define VRN_PARAM_CONFLICTALG 1073
#define VRNPARAM_Conflict_Algorithm 1073
#define VRN_PARAM_CONFLICTDISPLAY 1074
#define VRNPARAM_Conflict_Display 1074
#define VRN_PARAM_SIFTDISPLAY 1076
#define VRNPARAM_Sifting_Display 1076
#define VRN_PARAM_SIFTALG 1077
#define VRNPARAM_Sifting_Algorithm 1077
#define VRN_PARAM_SIFTITLIM 1078
#define VRNPARAM_Sifting_Iterations 1078
#define VRN_PARAM_MPSLONGNUM 1081
#define VRNPARAM_Output_MPSLong 1081
#define VRN_PARAM_MEMORYEMPHASIS 1082
#define VRNPARAM_Emphasis_Memory 1082
#define VRN_PARAM_NUMERICALEMPHASIS 1083
#define VRNPARAM_Emphasis_Numerical 1083
#define VRN_PARAM_FEASOPTMODE 1084
#define VRNPARAM_Feasopt_Mode 1084
#define VRN_PARAM_PARALLELMODE 1109
#define VRNPARAM_Parallel 1109
#define VRN_PARAM_TUNINGMEASURE 1110
#define VRNPARAM_Tune_Measure 1110
#define VRN_PARAM_TUNINGREPEAT 1111
#define VRNPARAM_Tune_Repeat 1111
#define VRN_PARAM_TUNINGTILIM 1112
#define VRNPARAM_Tune_TimeLimit 1112
#define VRN_PARAM_TUNINGDISPLAY 1113
#define VRNPARAM_Tune_Display 1113
#define VRN_PARAM_WRITELEVEL 1114
#define VRNPARAM_Output_WriteLevel 1114
#define VRN_PARAM_RANDOMSEED 1124
#define VRNPARAM_RandomSeed 1124
#define VRN_PARAM_DETTILIM 1127
#define VRNPARAM_DetTimeLimit 1127
#define VRN_PARAM_FILEENCODING 1129
#define VRNPARAM_Read_FileEncoding 1129
#define VRN_PARAM_APIENCODING 1130
#define VRNPARAM_Read_APIEncoding 1130
#define VRN_PARAM_OPTIMALITYTARGET 1131
#define VRNPARAM_OptimalityTarget 1131
#define VRN_PARAM_CLONELOG 1132
#define VRNPARAM_Output_CloneLog 1132
#define VRN_PARAM_TUNINGDETTILIM 1139
#define VRNPARAM_Tune_DetTimeLimit 1139
#define VRN_PARAM_CPUMASK 1144
#define VRNPARAM_CPUmask 1144
#define VRN_PARAM_SOLUTIONTYPE 1147
#define VRNPARAM_SolutionType 1147
#define VRN_PARAM_WARNLIM 1157
#define VRNPARAM_Read_WarningLimit 1157
#define VRN_PARAM_SIFTSIM 1158
#define VRNPARAM_Sifting_Simplex 1158
#define VRN_PARAM_DYNAMICROWS 1161
#define VRNPARAM_Simplex_DynamicRows 1161
#define VRN_PARAM_RECORD 1162
#define VRNPARAM_Record 1162
#define VRN_PARAM_PARAMDISPLAY 1163
#define VRNPARAM_ParamDisplay 1163
#define VRN_PARAM_FOLDING 1164
#define VRNPARAM_Preprocessing_Folding 1164
#define VRN_PARAM_WORKERALG 1500
#define VRNPARAM_Benders_WorkerAlgorithm 1500
#define VRN_PARAM_BENDERSSTRATEGY 1501
#define VRNPARAM_Benders_Strategy 1501
#define VRN_PARAM_BENDERSFEASCUTTOL 1509
#define VRNPARAM_Benders_Tolerances_feasibilitycut 1509
#define VRN_PARAM_BENDERSOPTCUTTOL 1510
#define VRNPARAM_Benders_Tolerances_optimalitycut 1510
#define VRN_PARAM_MULTIOBJDISPLAY 1600
#define VRNPARAM_MultiObjective_Display 1600
#define VRN_PARAM_BRDIR 2001
#define VRNPARAM_MIP_Strategy_Branch 2001
#define VRN_PARAM_BTTOL 2002
#define VRNPARAM_MIP_Strategy_Backtrack 2002
#define VRN_PARAM_CLIQUES 2003
#define VRNPARAM_MIP_Cuts_Cliques 2003
#define VRN_PARAM_COEREDIND 2004
#define VRNPARAM_Preprocessing_CoeffReduce 2004
#define VRN_PARAM_COVERS 2005
#define VRNPARAM_MIP_Cuts_Covers 2005
#define VRN_PARAM_CUTLO 2006
#define VRNPARAM_MIP_Tolerances_LowerCutoff 2006
#define VRN_PARAM_CUTUP 2007
#define VRNPARAM_MIP_Tolerances_UpperCutoff 2007
#define VRN_PARAM_EPAGAP 2008
#define VRNPARAM_MIP_Tolerances_AbsMIPGap 2008
#define VRN_PARAM_EPGAP 2009
#define VRNPARAM_MIP_Tolerances_MIPGap 2009
#define VRN_PARAM_EPINT 2010
#define VRNPARAM_MIP_Tolerances_Integrality 2010
#define VRN_PARAM_MIPDISPLAY 2012
#define VRNPARAM_MIP_Display 2012
#define VRN_PARAM_MIPINTERVAL 2013
#define VRNPARAM_MIP_Interval 2013
#define VRN_PARAM_INTSOLLIM 2015
#define VRNPARAM_MIP_Limits_Solutions 2015
#define VRN_PARAM_NODEFILEIND 2016
#define VRNPARAM_MIP_Strategy_File 2016
#define VRN_PARAM_NODELIM 2017
#define VRNPARAM_MIP_Limits_Nodes 2017
#define VRN_PARAM_NODESEL 2018
#define VRNPARAM_MIP_Strategy_NodeSelect 2018
#define VRN_PARAM_OBJDIF 2019
#define VRNPARAM_MIP_Tolerances_ObjDifference 2019
#define VRN_PARAM_MIPORDIND 2020
#define VRNPARAM_MIP_Strategy_Order 2020
#define VRN_PARAM_RELOBJDIF 2022
#define VRNPARAM_MIP_Tolerances_RelObjDifference 2022
#define VRN_PARAM_STARTALG 2025
#define VRNPARAM_MIP_Strategy_StartAlgorithm 2025
#define VRN_PARAM_SUBALG 2026
#define VRNPARAM_MIP_Strategy_SubAlgorithm 2026
#define VRN_PARAM_TRELIM 2027
#define VRNPARAM_MIP_Limits_TreeMemory 2027
#define VRN_PARAM_VARSEL 2028
#define VRNPARAM_MIP_Strategy_VariableSelect 2028
#define VRN_PARAM_BNDSTRENIND 2029
#define VRNPARAM_Preprocessing_BoundStrength 2029
#define VRN_PARAM_HEURFREQ 2031
#define VRNPARAM_MIP_Strategy_HeuristicFreq 2031
#define VRN_PARAM_MIPORDTYPE 2032
#define VRNPARAM_MIP_OrderType 2032
#define VRN_PARAM_CUTSFACTOR 2033
#define VRNPARAM_MIP_Limits_CutsFactor 2033
#define VRN_PARAM_RELAXPREIND 2034
#define VRNPARAM_Preprocessing_Relax 2034
#define VRN_PARAM_PRESLVND 2037
#define VRNPARAM_MIP_Strategy_PresolveNode 2037
#define VRN_PARAM_BBINTERVAL 2039
#define VRNPARAM_MIP_Strategy_BBInterval 2039
#define VRN_PARAM_FLOWCOVERS 2040
#define VRNPARAM_MIP_Cuts_FlowCovers 2040
#define VRN_PARAM_IMPLBD 2041
#define VRNPARAM_MIP_Cuts_Implied 2041
#define VRN_PARAM_PROBE 2042
#define VRNPARAM_MIP_Strategy_Probe 2042
#define VRN_PARAM_GUBCOVERS 2044
#define VRNPARAM_MIP_Cuts_GUBCovers 2044
#define VRN_PARAM_STRONGCANDLIM 2045
#define VRNPARAM_MIP_Limits_StrongCand 2045
#define VRN_PARAM_STRONGITLIM 2046
#define VRNPARAM_MIP_Limits_StrongIt 2046
#define VRN_PARAM_FRACCAND 2048
#define VRNPARAM_MIP_Limits_GomoryCand 2048
#define VRN_PARAM_FRACCUTS 2049
#define VRNPARAM_MIP_Cuts_Gomory 2049
#define VRN_PARAM_FRACPASS 2050
#define VRNPARAM_MIP_Limits_GomoryPass 2050
#define VRN_PARAM_FLOWPATHS 2051
#define VRNPARAM_MIP_Cuts_PathCut 2051
#define VRN_PARAM_MIRCUTS 2052
#define VRNPARAM_MIP_Cuts_MIRCut 2052
#define VRN_PARAM_DISJCUTS 2053
#define VRNPARAM_MIP_Cuts_Disjunctive 2053
#define VRN_PARAM_AGGCUTLIM 2054
#define VRNPARAM_MIP_Limits_AggForCut 2054
#define VRN_PARAM_MIPCBREDLP 2055
#define VRNPARAM_MIP_Strategy_CallbackReducedLP 2055
#define VRN_PARAM_CUTPASS 2056
#define VRNPARAM_MIP_Limits_CutPasses 2056
#define VRN_PARAM_MIPEMPHASIS 2058
#define VRNPARAM_Emphasis_MIP 2058
#define VRN_PARAM_SYMMETRY 2059
#define VRNPARAM_Preprocessing_Symmetry 2059
#define VRN_PARAM_DIVETYPE 2060
#define VRNPARAM_MIP_Strategy_Dive 2060
#define VRN_PARAM_RINSHEUR 2061
#define VRNPARAM_MIP_Strategy_RINSHeur 2061
#define VRN_PARAM_LBHEUR 2063
#define VRNPARAM_MIP_Strategy_LBHeur 2063
#define VRN_PARAM_REPEATPRESOLVE 2064
#define VRNPARAM_Preprocessing_RepeatPresolve 2064
#define VRN_PARAM_PROBETIME 2065
#define VRNPARAM_MIP_Limits_ProbeTime 2065
#define VRN_PARAM_POLISHTIME 2066
#define VRNPARAM_MIP_Limits_PolishTime 2066
#define VRN_PARAM_REPAIRTRIES 2067
#define VRNPARAM_MIP_Limits_RepairTries 2067
#define VRN_PARAM_EPLIN 2068
#define VRNPARAM_MIP_Tolerances_Linearization 2068
#define VRN_PARAM_EPRELAX 2073
#define VRNPARAM_Feasopt_Tolerance 2073
#define VRN_PARAM_FPHEUR 2098
#define VRNPARAM_MIP_Strategy_FPHeur 2098
#define VRN_PARAM_EACHCUTLIM 2102
#define VRNPARAM_MIP_Limits_EachCutLimit 2102
#define VRN_PARAM_SOLNPOOLCAPACITY 2103
#define VRNPARAM_MIP_Pool_Capacity 2103
#define VRN_PARAM_SOLNPOOLREPLACE 2104
#define VRNPARAM_MIP_Pool_Replace 2104
#define VRN_PARAM_SOLNPOOLGAP 2105
#define VRNPARAM_MIP_Pool_RelGap 2105
#define VRN_PARAM_SOLNPOOLAGAP 2106
#define VRNPARAM_MIP_Pool_AbsGap 2106
#define VRN_PARAM_SOLNPOOLINTENSITY 2107
#define VRNPARAM_MIP_Pool_Intensity 2107
#define VRN_PARAM_POPULATELIM 2108
#define VRNPARAM_MIP_Limits_Populate 2108
#define VRN_PARAM_MIPSEARCH 2109
#define VRNPARAM_MIP_Strategy_Search 2109
#define VRN_PARAM_MIQCPSTRAT 2110
#define VRNPARAM_MIP_Strategy_MIQCPStrat 2110
#define VRN_PARAM_ZEROHALFCUTS 2111
#define VRNPARAM_MIP_Cuts_ZeroHalfCut 2111
#define VRN_PARAM_HEUREFFORT 2120
#define VRNPARAM_MIP_Strategy_HeuristicEffort 2120
#define VRN_PARAM_POLISHAFTEREPAGAP 2126
#define VRNPARAM_MIP_PolishAfter_AbsMIPGap 2126
#define VRN_PARAM_POLISHAFTEREPGAP 2127
#define VRNPARAM_MIP_PolishAfter_MIPGap 2127
#define VRN_PARAM_POLISHAFTERNODE 2128
#define VRNPARAM_MIP_PolishAfter_Nodes 2128
#define VRN_PARAM_POLISHAFTERINTSOL 2129
#define VRNPARAM_MIP_PolishAfter_Solutions 2129
#define VRN_PARAM_POLISHAFTERTIME 2130
#define VRNPARAM_MIP_PolishAfter_Time 2130
#define VRN_PARAM_MCFCUTS 2134
#define VRNPARAM_MIP_Cuts_MCFCut 2134
#define VRN_PARAM_MIPKAPPASTATS 2137
#define VRNPARAM_MIP_Strategy_KappaStats 2137
#define VRN_PARAM_AUXROOTTHREADS 2139
#define VRNPARAM_MIP_Limits_AuxRootThreads 2139
#define VRN_PARAM_INTSOLFILEPREFIX 2143
#define VRNPARAM_Output_IntSolFilePrefix 2143
#define VRN_PARAM_PROBEDETTIME 2150
#define VRNPARAM_MIP_Limits_ProbeDetTime 2150
#define VRN_PARAM_POLISHAFTERDETTIME 2151
#define VRNPARAM_MIP_PolishAfter_DetTime 2151
#define VRN_PARAM_LANDPCUTS 2152
#define VRNPARAM_MIP_Cuts_LiftProj 2152
#define VRN_PARAM_RAMPUPDURATION 2163
#define VRNPARAM_DistMIP_Rampup_Duration 2163
#define VRN_PARAM_RAMPUPDETTILIM 2164
#define VRNPARAM_DistMIP_Rampup_DetTimeLimit 2164
#define VRN_PARAM_RAMPUPTILIM 2165
#define VRNPARAM_DistMIP_Rampup_TimeLimit 2165
#define VRN_PARAM_LOCALIMPLBD 2181
#define VRNPARAM_MIP_Cuts_LocalImplied 2181
#define VRN_PARAM_BQPCUTS 2195
#define VRNPARAM_MIP_Cuts_BQP 2195
#define VRN_PARAM_RLTCUTS 2196
#define VRNPARAM_MIP_Cuts_RLT 2196
#define VRN_PARAM_SUBMIPSTARTALG 2205
#define VRNPARAM_MIP_SubMIP_StartAlg 2205
#define VRN_PARAM_SUBMIPSUBALG 2206
#define VRNPARAM_MIP_SubMIP_SubAlg 2206
#define VRN_PARAM_SUBMIPSCAIND 2207
#define VRNPARAM_MIP_SubMIP_Scale 2207
#define VRN_PARAM_SUBMIPNODELIMIT 2212
#define VRNPARAM_MIP_SubMIP_NodeLimit 2212
#define VRN_PARAM_BAREPCOMP 3002
#define VRNPARAM_Barrier_ConvergeTol 3002
#define VRN_PARAM_BARGROWTH 3003
#define VRNPARAM_Barrier_Limits_Growth 3003
#define VRN_PARAM_BAROBJRNG 3004
#define VRNPARAM_Barrier_Limits_ObjRange 3004
#define VRN_PARAM_BARALG 3007
#define VRNPARAM_Barrier_Algorithm 3007
#define VRN_PARAM_BARCOLNZ 3009
#define VRNPARAM_Barrier_ColNonzeros 3009
#define VRN_PARAM_BARDISPLAY 3010
#define VRNPARAM_Barrier_Display 3010
#define VRN_PARAM_BARITLIM 3012
#define VRNPARAM_Barrier_Limits_Iteration 3012
#define VRN_PARAM_BARMAXCOR 3013
#define VRNPARAM_Barrier_Limits_Corrections 3013
#define VRN_PARAM_BARORDER 3014
#define VRNPARAM_Barrier_Ordering 3014
#define VRN_PARAM_BARSTARTALG 3017
#define VRNPARAM_Barrier_StartAlg 3017
#define VRN_PARAM_BARCROSSALG 3018
#define VRNPARAM_Barrier_Crossover 3018
#define VRN_PARAM_BARQCPEPCOMP 3020
#define VRNPARAM_Barrier_QCPConvergeTol 3020
#define VRN_PARAM_QPNZREADLIM 4001
#define VRNPARAM_Read_QPNonzeros 4001
#define VRN_PARAM_CALCQCPDUALS 4003
#define VRNPARAM_Preprocessing_QCPDuals 4003
#define VRN_PARAM_QPMAKEPSDIND 4010
#define VRNPARAM_Preprocessing_QPMakePSD 4010
#define VRN_PARAM_QTOLININD 4012
#define VRNPARAM_Preprocessing_QToLin 4012
#define VRN_PARAM_NETITLIM 5001
#define VRNPARAM_Network_Iterations 5001
#define VRN_PARAM_NETEPOPT 5002
#define VRNPARAM_Network_Tolerances_Optimality 5002
#define VRN_PARAM_NETEPRHS 5003
#define VRNPARAM_Network_Tolerances_Feasibility 5003
#define VRN_PARAM_NETPPRIIND 5004
#define VRNPARAM_Network_Pricing 5004
#define VRN_PARAM_NETDISPLAY 5005
#define VRNPARAM_Network_Display 5005
/* END GENERATED PARAMETERS */

/* BEGIN GENERATED EXPORTED DATA */
/* Processor features, set by the library initialisation: bit 0 MMX, 1 SSE,
 * 2 SSE2, 3 SSE3, 4 SSSE3, 5 SSE4.1, 6 SSE4.2, 7 AVX, 8 AVX2, 9 AVX-512F. */
VRNAPI extern int VRNcpufeatures;
/* Character-class tables of the C locale's ASCII rules, 128 entries each.
 * Index them only with codes below 128: bytes from 128 up are in no class and
 * keep their case. */
VRNAPI extern const int VRNisprintlookup[128];
VRNAPI extern const int VRNisspacelookup[128];
VRNAPI extern const int VRNisdigitlookup[128];
VRNAPI extern const int VRNislowerlookup[128];
VRNAPI extern const int VRNisupperlookup[128];
VRNAPI extern const int VRNtolowerlookup[128];
VRNAPI extern const int VRNtoupperlookup[128];
/* END GENERATED EXPORTED DATA */

/* Exports outside the dispatch record. */
VRNAPI VRNENV VRNopenVARNO(int *status_p);
VRNAPI VRNENV VRNSopenVARNO(int *status_p);
VRNAPI VRNENV VRNLopenVARNO(int *status_p);
VRNAPI void VRNinitialize(void);
VRNAPI int VRNfinalize(void);

/* BEGIN GENERATED PROTOTYPES */
/* Callback function types. */
typedef struct vrniodev VRNIODEV;
typedef int (*VRNCALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle);
typedef int (*VRNPROFCALLBACKFUNC)(CVRNENVptr env, int wherefrom, void *cbhandle);
typedef int (*VRNCALLBACKFUNCGENERIC)(VRNCALLBACKCONTEXTptr context, VRNLONG contextid, void *cbhandle);
typedef int (*VRNMODELASSTCALLBACKFUNC)(int issueid, const char *message, void *cbhandle);
typedef int (*VRNBRANCHCALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle, int brtype, int sos, int nodecnt, int bdcnt, const int *nodebeg, const int *indices, const char *lu, const double *bd, const double *nodeest, int *useraction_p);
typedef int (*VRNHEURISTICCALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle, double *objval_p, double *x, int *checkfeas_p, int *useraction_p);
typedef int (*VRNSOLVECALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle, int *useraction_p);
typedef int (*VRNCUTCALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle, int *useraction_p);
typedef int (*VRNINCUMBENTCALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle, double objval, double *x, int *isfeas_p, int *useraction_p);
typedef struct vrnnames VRNNAMES;
typedef int (*VRNNODECALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle, int *nodeindex_p, int *useraction_p);
typedef int (*VRNDELETENODECALLBACKFUNC)(CVRNENVptr env, int wherefrom, void *cbhandle, int seqnum, void *nodehandle);
typedef int (*VRNSNODECALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle, long long *nodeindex_p, int *useraction_p);
typedef int (*VRNSDELETENODECALLBACKFUNC)(CVRNENVptr env, int wherefrom, void *cbhandle, long long seqnum, void *nodehandle);
typedef int (*VRNLNODECALLBACKFUNC)(CVRNENVptr env, void *cbdata, int wherefrom, void *cbhandle, long long *nodeindex_p, int *useraction_p);
typedef int (*VRNLDELETENODECALLBACKFUNC)(CVRNENVptr env, int wherefrom, void *cbhandle, long long seqnum, void *nodehandle);

/* Sub-table 0: internal functions. */
VRNAPI int VRNEaddabs(CVRNENVptr env, VRNLP lp, int rescol, int argcol, const char *name);
VRNAPI int VRNSEaddabs(CVRNENVptr env, VRNLP lp, int rescol, int argcol, const char *name);
VRNAPI int VRNLEaddabs(CVRNENVptr env, VRNLP lp, int rescol, int argcol, const char *name);
VRNAPI int VRNEaddmaxexpr(CVRNENVptr env, VRNLP lp, int rescol, double constant, int nexpr, int nzcnt, const int *exprbeg, const int *exprind, const double *exprval, const char *name);
VRNAPI int VRNSEaddmaxexpr(CVRNENVptr env, VRNLP lp, int rescol, double constant, int nexpr, int nzcnt, const int *exprbeg, const int *exprind, const double *exprval, const char *name);
VRNAPI int VRNLEaddmaxexpr(CVRNENVptr env, VRNLP lp, int rescol, double constant, int nexpr, long long nzcnt, const long long *exprbeg, const int *exprind, const double *exprval, const char *name);
VRNAPI int VRNEaddminexpr(CVRNENVptr env, VRNLP lp, int rescol, double constant, int nexpr, int nzcnt, const int *exprbeg, const int *exprind, const double *exprval, const char *name);
VRNAPI int VRNSEaddminexpr(CVRNENVptr env, VRNLP lp, int rescol, double constant, int nexpr, int nzcnt, const int *exprbeg, const int *exprind, const double *exprval, const char *name);
VRNAPI int VRNLEaddminexpr(CVRNENVptr env, VRNLP lp, int rescol, double constant, int nexpr, long long nzcnt, const long long *exprbeg, const int *exprind, const double *exprval, const char *name);
VRNAPI int VRNEaddpwl(CVRNENVptr env, VRNLP lp, int rescol, int nbreaks, const double *breakx, int nsecond, const double *second, double x0val, double y0val, int argcol, const char *name);
VRNAPI int VRNSEaddpwl(CVRNENVptr env, VRNLP lp, int rescol, int nbreaks, const double *breakx, int nsecond, const double *second, double x0val, double y0val, int argcol, const char *name);
VRNAPI int VRNLEaddpwl(CVRNENVptr env, VRNLP lp, int rescol, int nbreaks, const double *breakx, int nsecond, const double *second, double x0val, double y0val, int argcol, const char *name);
VRNAPI int VRNEcacheNewCols(CVRNENVptr env, VRNLP lp, int ccnt, const double *obj, const double *lb, const double *ub, const char *xctype, char **colname);
VRNAPI int VRNSEcacheNewCols(CVRNENVptr env, VRNLP lp, int ccnt, const double *obj, const double *lb, const double *ub, const char *xctype, char **colname);
VRNAPI int VRNLEcacheNewCols(CVRNENVptr env, VRNLP lp, int ccnt, const double *obj, const double *lb, const double *ub, const char *xctype, char **colname);
VRNAPI int VRNEcacheNewNZsByNZ(CVRNENVptr env, VRNLP lp, int nzcnt, const int *rowind, const int *colind, const double *val);
VRNAPI int VRNSEcacheNewNZsByNZ(CVRNENVptr env, VRNLP lp, int nzcnt, const int *rowind, const int *colind, const double *val);
VRNAPI int VRNLEcacheNewNZsByNZ(CVRNENVptr env, VRNLP lp, long long nzcnt, const int *rowind, const int *colind, const double *val);
VRNAPI int VRNEcacheNewRows(CVRNENVptr env, VRNLP lp, int rcnt, const double *rhs, const char *sense, const double *rngval, char **rowname);
VRNAPI int VRNSEcacheNewRows(CVRNENVptr env, VRNLP lp, int rcnt, const double *rhs, const char *sense, const double *rngval, char **rowname);
VRNAPI int VRNLEcacheNewRows(CVRNENVptr env, VRNLP lp, int rcnt, const double *rhs, const char *sense, const double *rngval, char **rowname);
VRNAPI int VRNEcangetbase(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSEcangetbase(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLEcangetbase(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNEchgqcname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNSEchgqcname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNLEchgqcname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNEchgsosname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNSEchgsosname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNLEchgsosname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNEclpwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEclpwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEclpwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNEdelgconstrs(CVRNENVptr env, VRNLP lp, int kind, int begin, int end);
VRNAPI int VRNSEdelgconstrs(CVRNENVptr env, VRNLP lp, int kind, int begin, int end);
VRNAPI int VRNLEdelgconstrs(CVRNENVptr env, VRNLP lp, int kind, int begin, int end);
VRNAPI int VRNEdperwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double epsilon);
VRNAPI int VRNSEdperwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double epsilon);
VRNAPI int VRNLEdperwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double epsilon);
VRNAPI int VRNEdualwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, double *objshift_p);
VRNAPI int VRNSEdualwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, double *objshift_p);
VRNAPI int VRNLEdualwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, double *objshift_p);
VRNAPI int VRNEembwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEembwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEembwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNEencodedstrparam(CVRNENVptr env, int whichparam, int *isencoded_p);
VRNAPI int VRNSEencodedstrparam(CVRNENVptr env, int whichparam, int *isencoded_p);
VRNAPI int VRNLEencodedstrparam(CVRNENVptr env, int whichparam, int *isencoded_p);
VRNAPI int VRNEfeasopt(CVRNENVptr env, VRNLP lp, const double *rhs, const double *rng, const double *lb, const double *ub, const double *qcrhs);
VRNAPI int VRNSEfeasopt(CVRNENVptr env, VRNLP lp, const double *rhs, const double *rng, const double *lb, const double *ub, const double *qcrhs);
VRNAPI int VRNLEfeasopt(CVRNENVptr env, VRNLP lp, const double *rhs, const double *rng, const double *lb, const double *ub, const double *qcrhs);
VRNAPI int VRNEfixparam(CVRNENVptr env, int whichparam);
VRNAPI int VRNSEfixparam(CVRNENVptr env, int whichparam);
VRNAPI int VRNLEfixparam(CVRNENVptr env, int whichparam);
VRNAPI int VRNEfltwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEfltwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEfltwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI void *VRNEgetCache(VRNLP lp);
VRNAPI void *VRNSEgetCache(VRNLP lp);
VRNAPI void *VRNLEgetCache(VRNLP lp);
VRNAPI int VRNEgetlazyconstraintname(CVRNENVptr env, CVRNLPptr lp, char *buf, int bufspace, int *surplus_p, int which);
VRNAPI int VRNSEgetlazyconstraintname(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNLEgetlazyconstraintname(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNEgetmaxthreads(CVRNENVptr env);
VRNAPI int VRNSEgetmaxthreads(CVRNENVptr env);
VRNAPI int VRNLEgetmaxthreads(CVRNENVptr env);
VRNAPI int VRNEgetnulbytes(CVRNENVptr env, int *nulbytes_p);
VRNAPI int VRNSEgetnulbytes(CVRNENVptr env, int *nulbytes_p);
VRNAPI int VRNLEgetnulbytes(CVRNENVptr env, int *nulbytes_p);
VRNAPI int VRNEgetnumgconstrs(CVRNENVptr env, CVRNLPptr lp, int kind);
VRNAPI int VRNSEgetnumgconstrs(CVRNENVptr env, CVRNLPptr lp, int kind);
VRNAPI int VRNLEgetnumgconstrs(CVRNENVptr env, CVRNLPptr lp, int kind);
VRNAPI int VRNEgetnumprios(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSEgetnumprios(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLEgetnumprios(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNEgetnumrownz(CVRNENVptr env, CVRNLPptr lp, const int *rowmark);
VRNAPI int VRNSEgetnumrownz(CVRNENVptr env, CVRNLPptr lp, const int *rowmark);
VRNAPI long long VRNLEgetnumrownz(CVRNENVptr env, CVRNLPptr lp, const int *rowmark);
VRNAPI int VRNEgetorigcolind(CVRNENVptr env, CVRNLPptr lp, int j);
VRNAPI int VRNSEgetorigcolind(CVRNENVptr env, CVRNLPptr lp, int j);
VRNAPI int VRNLEgetorigcolind(CVRNENVptr env, CVRNLPptr lp, int j);
VRNAPI int VRNEgetorigrowind(CVRNENVptr env, CVRNLPptr lp, int i);
VRNAPI int VRNSEgetorigrowind(CVRNENVptr env, CVRNLPptr lp, int i);
VRNAPI int VRNLEgetorigrowind(CVRNENVptr env, CVRNLPptr lp, int i);
VRNAPI int VRNEgetrootticks(CVRNENVptr env, CVRNLPptr lp, double *ticks_p, double *seconds_p);
VRNAPI int VRNSEgetrootticks(CVRNENVptr env, CVRNLPptr lp, double *ticks_p, double *seconds_p);
VRNAPI int VRNLEgetrootticks(CVRNENVptr env, CVRNLPptr lp, double *ticks_p, double *seconds_p);
VRNAPI int VRNEgetsolnpoolfilter(CVRNENVptr env, CVRNLPptr lp, int *ftype_p, double *first_p, double *second_p, int *nzcnt_p, int *ind, double *val, double *refval, int space, int *surplus_p, int which);
VRNAPI int VRNSEgetsolnpoolfilter(CVRNENVptr env, CVRNLPptr lp, int *ftype_p, double *first_p, double *second_p, int *nzcnt_p, int *ind, double *val, double *refval, int space, int *surplus_p, int which);
VRNAPI int VRNLEgetsolnpoolfilter(CVRNENVptr env, CVRNLPptr lp, int *ftype_p, double *first_p, double *second_p, int *nzcnt_p, int *ind, double *val, double *refval, int space, int *surplus_p, int which);
VRNAPI int VRNEgetusercutname(CVRNENVptr env, CVRNLPptr lp, char *buf, int bufspace, int *surplus_p, int which);
VRNAPI int VRNSEgetusercutname(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNLEgetusercutname(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNEgrabactivecuts(CVRNENVptr env, CVRNLPptr lp, int *cutcnt_p, int *nzcnt_p, int *cutbeg, int *cutind, double *cutval, char *sense, double *rhs, int cutspace, int nzspace, int *cutsurplus_p, int *nzsurplus_p);
VRNAPI int VRNSEgrabactivecuts(CVRNENVptr env, CVRNLPptr lp, int *cutcnt_p, int *nzcnt_p, int *cutbeg, int *cutind, double *cutval, char *sense, double *rhs, int cutspace, int nzspace, int *cutsurplus_p, int *nzsurplus_p);
VRNAPI int VRNLEgrabactivecuts(CVRNENVptr env, CVRNLPptr lp, int *cutcnt_p, long long *nzcnt_p, long long *cutbeg, int *cutind, double *cutval, char *sense, double *rhs, int cutspace, long long nzspace, int *cutsurplus_p, long long *nzsurplus_p);
VRNAPI int VRNEgrabglobalinfo(CVRNENVptr env, VRNLP lp, int *bdcnt_p, int *bdind, double *bdval, char *bdtype, int bdspace, int *bdsurplus_p, int *rowcnt_p, double *rhs, char *sense, int rowspace, int *rowsurplus_p, int *nzcnt_p, int *rowbeg, int *rowind, double *rowval, int nzspace, int *nzsurplus_p);
VRNAPI int VRNSEgrabglobalinfo(CVRNENVptr env, VRNLP lp, int *bdcnt_p, int *bdind, double *bdval, char *bdtype, int bdspace, int *bdsurplus_p, int *rowcnt_p, double *rhs, char *sense, int rowspace, int *rowsurplus_p, int *nzcnt_p, int *rowbeg, int *rowind, double *rowval, int nzspace, int *nzsurplus_p);
VRNAPI int VRNLEgrabglobalinfo(CVRNENVptr env, VRNLP lp, int *bdcnt_p, int *bdind, double *bdval, char *bdtype, int bdspace, int *bdsurplus_p, int *rowcnt_p, double *rhs, char *sense, int rowspace, int *rowsurplus_p, long long *nzcnt_p, long long *rowbeg, int *rowind, double *rowval, long long nzspace, long long *nzsurplus_p);
VRNAPI int VRNEgrabnodes(CVRNENVptr env, VRNLP lp, int *nodecnt_p, double *nodebound, int *bdcnt_p, int *nodebdbeg, int *bdind, double *bdval, char *bdtype, int bdspace, int *bdsurplus_p, int *rowcnt_p, int *noderowbeg, double *rhs, char *sense, int rowspace, int *rowsurplus_p, int *nzcnt_p, int *rowend, int *rowind, double *rowval, int nzspace, int *nzsurplus_p, int nodespace);
VRNAPI int VRNSEgrabnodes(CVRNENVptr env, VRNLP lp, long long *nodecnt_p, double *nodebound, int *bdcnt_p, int *nodebdbeg, int *bdind, double *bdval, char *bdtype, int bdspace, int *bdsurplus_p, int *rowcnt_p, int *noderowbeg, double *rhs, char *sense, int rowspace, int *rowsurplus_p, int *nzcnt_p, int *rowend, int *rowind, double *rowval, int nzspace, int *nzsurplus_p, long long nodespace);
VRNAPI int VRNLEgrabnodes(CVRNENVptr env, VRNLP lp, long long *nodecnt_p, double *nodebound, int *bdcnt_p, int *nodebdbeg, int *bdind, double *bdval, char *bdtype, int bdspace, int *bdsurplus_p, int *rowcnt_p, int *noderowbeg, double *rhs, char *sense, int rowspace, int *rowsurplus_p, long long *nzcnt_p, long long *rowend, int *rowind, double *rowval, long long nzspace, long long *nzsurplus_p, long long nodespace);
VRNAPI int VRNEhasvmconfig(CVRNENVptr env, int *hasvmconfig_p);
VRNAPI int VRNSEhasvmconfig(CVRNENVptr env, int *hasvmconfig_p);
VRNAPI int VRNLEhasvmconfig(CVRNENVptr env, int *hasvmconfig_p);
VRNAPI int VRNEismultiobj(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSEismultiobj(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLEismultiobj(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNEmbasewritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEmbasewritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEmbasewritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNENETbasewritedev(CVRNENVptr env, CVRNNETptr net, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSENETbasewritedev(CVRNENVptr env, CVRNNETptr net, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLENETbasewritedev(CVRNENVptr env, CVRNNETptr net, const char *filename, VRNIODEV *dev);
VRNAPI int VRNENETwriteprobdev(CVRNENVptr env, CVRNNETptr net, const char *filename, VRNIODEV *dev, const char *format);
VRNAPI int VRNSENETwriteprobdev(CVRNENVptr env, CVRNNETptr net, const char *filename, VRNIODEV *dev, const char *format);
VRNAPI int VRNLENETwriteprobdev(CVRNENVptr env, CVRNNETptr net, const char *filename, VRNIODEV *dev, const char *format);
VRNAPI double VRNEobjfromx(CVRNLPptr lp, const double *x);
VRNAPI double VRNSEobjfromx(CVRNLPptr lp, const double *x);
VRNAPI double VRNLEobjfromx(CVRNLPptr lp, const double *x);
VRNAPI int VRNEordwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEordwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEordwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNEpperwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double epsilon);
VRNAPI int VRNSEpperwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double epsilon);
VRNAPI int VRNLEpperwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double epsilon);
VRNAPI int VRNEpreslvwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double *objoff_p);
VRNAPI int VRNSEpreslvwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double *objoff_p);
VRNAPI int VRNLEpreslvwritedev(CVRNENVptr env, VRNLP lp, const char *filename, VRNIODEV *dev, double *objoff_p);
VRNAPI int VRNErangesa(VRNENV env, VRNLP lp, int begin, int end, double *lblower, double *lbupper, double *ublower, double *ubupper);
VRNAPI int VRNSErangesa(VRNENV env, VRNLP lp, int begin, int end, double *lblower, double *lbupper, double *ublower, double *ubupper);
VRNAPI int VRNLErangesa(VRNENV env, VRNLP lp, int begin, int end, double *lblower, double *lbupper, double *ublower, double *ubupper);
VRNAPI int VRNEreadcopyannotations(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNSEreadcopyannotations(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNLEreadcopyannotations(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNEreadcopyprob(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len, const char *filetype);
VRNAPI int VRNSEreadcopyprob(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len, const char *filetype);
VRNAPI int VRNLEreadcopyprob(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len, const char *filetype);
VRNAPI int VRNErunseeds(CVRNENVptr env, CVRNLPptr lp, int cnt);
VRNAPI int VRNSErunseeds(CVRNENVptr env, CVRNLPptr lp, int cnt);
VRNAPI int VRNLErunseeds(CVRNENVptr env, CVRNLPptr lp, int cnt);
VRNAPI int VRNEsetasyncterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNSEsetasyncterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNLEsetasyncterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNEsetobjoffset(CVRNENVptr env, VRNLP lp, double offset);
VRNAPI int VRNSEsetobjoffset(CVRNENVptr env, VRNLP lp, double offset);
VRNAPI int VRNLEsetobjoffset(CVRNENVptr env, VRNLP lp, double offset);
VRNAPI int VRNEsetpyterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNSEsetpyterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNLEsetpyterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNEsolwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEsolwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEsolwritedev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNEsolwritesolnpoolalldev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEsolwritesolnpoolalldev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEsolwritesolnpoolalldev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev);
VRNAPI int VRNEsolwritesolnpooldev(CVRNENVptr env, CVRNLPptr lp, int soln, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEsolwritesolnpooldev(CVRNENVptr env, CVRNLPptr lp, int soln, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEsolwritesolnpooldev(CVRNENVptr env, CVRNLPptr lp, int soln, const char *filename, VRNIODEV *dev);
VRNAPI int VRNEwritemipstartsdev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, int begin, int end);
VRNAPI int VRNSEwritemipstartsdev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, int begin, int end);
VRNAPI int VRNLEwritemipstartsdev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, int begin, int end);
VRNAPI int VRNEwriteparamdev(CVRNENVptr env, const char *filename, VRNIODEV *dev);
VRNAPI int VRNSEwriteparamdev(CVRNENVptr env, const char *filename, VRNIODEV *dev);
VRNAPI int VRNLEwriteparamdev(CVRNENVptr env, const char *filename, VRNIODEV *dev);
VRNAPI int VRNEwriteprobdev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, const char *filetype);
VRNAPI int VRNSEwriteprobdev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, const char *filetype);
VRNAPI int VRNLEwriteprobdev(CVRNENVptr env, CVRNLPptr lp, const char *filename, VRNIODEV *dev, const char *filetype);

/* Sub-table 1: barrier functions. */
VRNAPI int VRNbaropt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSbaropt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLbaropt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNhybbaropt(CVRNENVptr env, VRNLP lp, int method);
VRNAPI int VRNShybbaropt(CVRNENVptr env, VRNLP lp, int method);
VRNAPI int VRNLhybbaropt(CVRNENVptr env, VRNLP lp, int method);

/* Sub-table 2: core functions. */
VRNAPI int VRNaddcols(CVRNENVptr env, VRNLP lp, int ccnt, int nzcnt, const double *obj, const int *cmatbeg, const int *cmatind, const double *cmatval, const double *lb, const double *ub, char **colname);
VRNAPI int VRNSaddcols(CVRNENVptr env, VRNLP lp, int ccnt, int nzcnt, const double *obj, const int *cmatbeg, const int *cmatind, const double *cmatval, const double *lb, const double *ub, char **colname);
VRNAPI int VRNLaddcols(CVRNENVptr env, VRNLP lp, int ccnt, long long nzcnt, const double *obj, const long long *cmatbeg, const int *cmatind, const double *cmatval, const double *lb, const double *ub, char **colname);
VRNAPI int VRNaddfuncdest(CVRNENVptr env, VRNCHNL channel, void *handle, VRNMSGFUNC msgfunction);
VRNAPI int VRNSaddfuncdest(CVRNENVptr env, VRNCHNL channel, void *handle, VRNMSGFUNC msgfunction);
VRNAPI int VRNLaddfuncdest(CVRNENVptr env, VRNCHNL channel, void *handle, VRNMSGFUNC msgfunction);
VRNAPI int VRNaddpwl(CVRNENVptr env, VRNLP lp, int vary, int varx, double preslope, double postslope, int nbreaks, const double *breakx, const double *breaky, const char *pwlname);
VRNAPI int VRNSaddpwl(CVRNENVptr env, VRNLP lp, int vary, int varx, double preslope, double postslope, int nbreaks, const double *breakx, const double *breaky, const char *pwlname);
VRNAPI int VRNLaddpwl(CVRNENVptr env, VRNLP lp, int vary, int varx, double preslope, double postslope, int nbreaks, const double *breakx, const double *breaky, const char *pwlname);
VRNAPI int VRNaddrows(CVRNENVptr env, VRNLP lp, int ccnt, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, char **colname, char **rowname);
VRNAPI int VRNSaddrows(CVRNENVptr env, VRNLP lp, int ccnt, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, char **colname, char **rowname);
VRNAPI int VRNLaddrows(CVRNENVptr env, VRNLP lp, int ccnt, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval, char **colname, char **rowname);
VRNAPI int VRNbasicpresolve(CVRNENVptr env, VRNLP lp, double *redlb, double *redub, int *rstat);
VRNAPI int VRNSbasicpresolve(CVRNENVptr env, VRNLP lp, double *redlb, double *redub, int *rstat);
VRNAPI int VRNLbasicpresolve(CVRNENVptr env, VRNLP lp, double *redlb, double *redub, int *rstat);
VRNAPI int VRNbinvacol(CVRNENVptr env, CVRNLPptr lp, int j, double *x);
VRNAPI int VRNSbinvacol(CVRNENVptr env, CVRNLPptr lp, int j, double *x);
VRNAPI int VRNLbinvacol(CVRNENVptr env, CVRNLPptr lp, int j, double *x);
VRNAPI int VRNbinvarow(CVRNENVptr env, CVRNLPptr lp, int i, double *z);
VRNAPI int VRNSbinvarow(CVRNENVptr env, CVRNLPptr lp, int i, double *z);
VRNAPI int VRNLbinvarow(CVRNENVptr env, CVRNLPptr lp, int i, double *z);
VRNAPI int VRNbinvcol(CVRNENVptr env, CVRNLPptr lp, int j, double *x);
VRNAPI int VRNSbinvcol(CVRNENVptr env, CVRNLPptr lp, int j, double *x);
VRNAPI int VRNLbinvcol(CVRNENVptr env, CVRNLPptr lp, int j, double *x);
VRNAPI int VRNbinvrow(CVRNENVptr env, CVRNLPptr lp, int i, double *y);
VRNAPI int VRNSbinvrow(CVRNENVptr env, CVRNLPptr lp, int i, double *y);
VRNAPI int VRNLbinvrow(CVRNENVptr env, CVRNLPptr lp, int i, double *y);
VRNAPI int VRNboundsa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lblower, double *lbupper, double *ublower, double *ubupper);
VRNAPI int VRNSboundsa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lblower, double *lbupper, double *ublower, double *ubupper);
VRNAPI int VRNLboundsa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lblower, double *lbupper, double *ublower, double *ubupper);
VRNAPI int VRNbtran(CVRNENVptr env, CVRNLPptr lp, double *y);
VRNAPI int VRNSbtran(CVRNENVptr env, CVRNLPptr lp, double *y);
VRNAPI int VRNLbtran(CVRNENVptr env, CVRNLPptr lp, double *y);
VRNAPI int VRNcallbackgetfunc(CVRNENVptr env, CVRNLPptr lp, VRNLONG *contextmask_p, VRNCALLBACKFUNCGENERIC *callback_p, void **cbhandle_p);
VRNAPI int VRNScallbackgetfunc(CVRNENVptr env, CVRNLPptr lp, VRNLONG *contextmask_p, VRNCALLBACKFUNCGENERIC *callback_p, void **cbhandle_p);
VRNAPI int VRNLcallbackgetfunc(CVRNENVptr env, CVRNLPptr lp, VRNLONG *contextmask_p, VRNCALLBACKFUNCGENERIC *callback_p, void **cbhandle_p);
VRNAPI int VRNcallbacksetfunc(VRNENV env, VRNLP lp, VRNLONG contextmask, VRNCALLBACKFUNCGENERIC callback, void *cbhandle);
VRNAPI int VRNScallbacksetfunc(VRNENV env, VRNLP lp, VRNLONG contextmask, VRNCALLBACKFUNCGENERIC callback, void *cbhandle);
VRNAPI int VRNLcallbacksetfunc(VRNENV env, VRNLP lp, VRNLONG contextmask, VRNCALLBACKFUNCGENERIC callback, void *cbhandle);
VRNAPI int VRNcheckdfeas(CVRNENVptr env, VRNLP lp, int *infeas_p);
VRNAPI int VRNScheckdfeas(CVRNENVptr env, VRNLP lp, int *infeas_p);
VRNAPI int VRNLcheckdfeas(CVRNENVptr env, VRNLP lp, int *infeas_p);
VRNAPI int VRNcheckpfeas(CVRNENVptr env, VRNLP lp, int *infeas_p);
VRNAPI int VRNScheckpfeas(CVRNENVptr env, VRNLP lp, int *infeas_p);
VRNAPI int VRNLcheckpfeas(CVRNENVptr env, VRNLP lp, int *infeas_p);
VRNAPI int VRNchecksoln(CVRNENVptr env, VRNLP lp, int *lpstatus_p);
VRNAPI int VRNSchecksoln(CVRNENVptr env, VRNLP lp, int *lpstatus_p);
VRNAPI int VRNLchecksoln(CVRNENVptr env, VRNLP lp, int *lpstatus_p);
VRNAPI int VRNchgbds(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNSchgbds(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNLchgbds(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNchgcoef(CVRNENVptr env, VRNLP lp, int i, int j, double newvalue);
VRNAPI int VRNSchgcoef(CVRNENVptr env, VRNLP lp, int i, int j, double newvalue);
VRNAPI int VRNLchgcoef(CVRNENVptr env, VRNLP lp, int i, int j, double newvalue);
VRNAPI int VRNchgcoeflist(CVRNENVptr env, VRNLP lp, int numcoefs, const int *rowlist, const int *collist, const double *vallist);
VRNAPI int VRNSchgcoeflist(CVRNENVptr env, VRNLP lp, int numcoefs, const int *rowlist, const int *collist, const double *vallist);
VRNAPI int VRNLchgcoeflist(CVRNENVptr env, VRNLP lp, long long numcoefs, const int *rowlist, const int *collist, const double *vallist);
VRNAPI int VRNchgcolname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNSchgcolname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNLchgcolname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNchgname(CVRNENVptr env, VRNLP lp, int key, int ij, const char *newname_str);
VRNAPI int VRNSchgname(CVRNENVptr env, VRNLP lp, int key, int ij, const char *newname_str);
VRNAPI int VRNLchgname(CVRNENVptr env, VRNLP lp, int key, int ij, const char *newname_str);
VRNAPI int VRNchgobj(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNSchgobj(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNLchgobj(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNchgobjoffset(CVRNENVptr env, VRNLP lp, double offset);
VRNAPI int VRNSchgobjoffset(CVRNENVptr env, VRNLP lp, double offset);
VRNAPI int VRNLchgobjoffset(CVRNENVptr env, VRNLP lp, double offset);
VRNAPI int VRNchgobjsen(CVRNENVptr env, VRNLP lp, int maxormin);
VRNAPI int VRNSchgobjsen(CVRNENVptr env, VRNLP lp, int maxormin);
VRNAPI int VRNLchgobjsen(CVRNENVptr env, VRNLP lp, int maxormin);
VRNAPI int VRNchgprobname(CVRNENVptr env, VRNLP lp, const char *probname);
VRNAPI int VRNSchgprobname(CVRNENVptr env, VRNLP lp, const char *probname);
VRNAPI int VRNLchgprobname(CVRNENVptr env, VRNLP lp, const char *probname);
VRNAPI int VRNchgprobtype(CVRNENVptr env, VRNLP lp, int type);
VRNAPI int VRNSchgprobtype(CVRNENVptr env, VRNLP lp, int type);
VRNAPI int VRNLchgprobtype(CVRNENVptr env, VRNLP lp, int type);
VRNAPI int VRNchgprobtypesolnpool(CVRNENVptr env, VRNLP lp, int type, int soln);
VRNAPI int VRNSchgprobtypesolnpool(CVRNENVptr env, VRNLP lp, int type, int soln);
VRNAPI int VRNLchgprobtypesolnpool(CVRNENVptr env, VRNLP lp, int type, int soln);
VRNAPI int VRNchgrhs(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNSchgrhs(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNLchgrhs(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNchgrngval(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNSchgrngval(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNLchgrngval(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNchgrowname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNSchgrowname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNLchgrowname(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, char **newname);
VRNAPI int VRNchgsense(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *sense);
VRNAPI int VRNSchgsense(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *sense);
VRNAPI int VRNLchgsense(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *sense);
VRNAPI int VRNcleanup(CVRNENVptr env, VRNLP lp, double eps);
VRNAPI int VRNScleanup(CVRNENVptr env, VRNLP lp, double eps);
VRNAPI int VRNLcleanup(CVRNENVptr env, VRNLP lp, double eps);
VRNAPI VRNLP VRNcloneprob(CVRNENVptr env, CVRNLPptr lp, int *status_p);
VRNAPI VRNLP VRNScloneprob(CVRNENVptr env, CVRNLPptr lp, int *status_p);
VRNAPI VRNLP VRNLcloneprob(CVRNENVptr env, CVRNLPptr lp, int *status_p);
VRNAPI int VRNcloseVARNO(VRNENV *env_p);
VRNAPI int VRNScloseVARNO(VRNENV *env_p);
VRNAPI int VRNLcloseVARNO(VRNENV *env_p);
VRNAPI int VRNclpwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSclpwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLclpwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNcompletelp(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNScompletelp(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLcompletelp(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNcopybase(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat);
VRNAPI int VRNScopybase(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat);
VRNAPI int VRNLcopybase(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat);
VRNAPI int VRNcopybasednorms(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat, const double *dnorm);
VRNAPI int VRNScopybasednorms(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat, const double *dnorm);
VRNAPI int VRNLcopybasednorms(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat, const double *dnorm);
VRNAPI int VRNcopydnorms(CVRNENVptr env, VRNLP lp, const double *norm, const int *head, int len);
VRNAPI int VRNScopydnorms(CVRNENVptr env, VRNLP lp, const double *norm, const int *head, int len);
VRNAPI int VRNLcopydnorms(CVRNENVptr env, VRNLP lp, const double *norm, const int *head, int len);
VRNAPI int VRNcopylp(CVRNENVptr env, VRNLP lp, int numcols, int numrows, int objsense, const double *objective, const double *rhs, const char *sense, const int *matbeg, const int *matcnt, const int *matind, const double *matval, const double *lb, const double *ub, const double *rngval);
VRNAPI int VRNScopylp(CVRNENVptr env, VRNLP lp, int numcols, int numrows, int objsense, const double *objective, const double *rhs, const char *sense, const int *matbeg, const int *matcnt, const int *matind, const double *matval, const double *lb, const double *ub, const double *rngval);
VRNAPI int VRNLcopylp(CVRNENVptr env, VRNLP lp, int numcols, int numrows, int objsense, const double *objective, const double *rhs, const char *sense, const long long *matbeg, const int *matcnt, const int *matind, const double *matval, const double *lb, const double *ub, const double *rngval);
VRNAPI int VRNcopylpwnames(CVRNENVptr env, VRNLP lp, int numcols, int numrows, int objsense, const double *objective, const double *rhs, const char *sense, const int *matbeg, const int *matcnt, const int *matind, const double *matval, const double *lb, const double *ub, const double *rngval, char **colname, char **rowname);
VRNAPI int VRNScopylpwnames(CVRNENVptr env, VRNLP lp, int numcols, int numrows, int objsense, const double *objective, const double *rhs, const char *sense, const int *matbeg, const int *matcnt, const int *matind, const double *matval, const double *lb, const double *ub, const double *rngval, char **colname, char **rowname);
VRNAPI int VRNLcopylpwnames(CVRNENVptr env, VRNLP lp, int numcols, int numrows, int objsense, const double *objective, const double *rhs, const char *sense, const long long *matbeg, const int *matcnt, const int *matind, const double *matval, const double *lb, const double *ub, const double *rngval, char **colname, char **rowname);
VRNAPI int VRNcopynettolp(CVRNENVptr env, VRNLP lp, CVRNNETptr net);
VRNAPI int VRNScopynettolp(CVRNENVptr env, VRNLP lp, CVRNNETptr net);
VRNAPI int VRNLcopynettolp(CVRNENVptr env, VRNLP lp, CVRNNETptr net);
VRNAPI int VRNcopyobjname(CVRNENVptr env, VRNLP lp, const char *objname_str);
VRNAPI int VRNScopyobjname(CVRNENVptr env, VRNLP lp, const char *objname_str);
VRNAPI int VRNLcopyobjname(CVRNENVptr env, VRNLP lp, const char *objname_str);
VRNAPI int VRNcopypnorms(CVRNENVptr env, VRNLP lp, const double *cnorm, const double *rnorm, int len);
VRNAPI int VRNScopypnorms(CVRNENVptr env, VRNLP lp, const double *cnorm, const double *rnorm, int len);
VRNAPI int VRNLcopypnorms(CVRNENVptr env, VRNLP lp, const double *cnorm, const double *rnorm, int len);
VRNAPI int VRNcopyprotected(CVRNENVptr env, VRNLP lp, int cnt, const int *indices);
VRNAPI int VRNScopyprotected(CVRNENVptr env, VRNLP lp, int cnt, const int *indices);
VRNAPI int VRNLcopyprotected(CVRNENVptr env, VRNLP lp, int cnt, const int *indices);
VRNAPI int VRNcopystart(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat, const double *cprim, const double *rprim, const double *cdual, const double *rdual);
VRNAPI int VRNScopystart(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat, const double *cprim, const double *rprim, const double *cdual, const double *rdual);
VRNAPI int VRNLcopystart(CVRNENVptr env, VRNLP lp, const int *cstat, const int *rstat, const double *cprim, const double *rprim, const double *cdual, const double *rdual);
VRNAPI VRNLP VRNcreateprob(CVRNENVptr env, int *status_p, const char *probname_str);
VRNAPI VRNLP VRNScreateprob(CVRNENVptr env, int *status_p, const char *probname_str);
VRNAPI VRNLP VRNLcreateprob(CVRNENVptr env, int *status_p, const char *probname_str);
VRNAPI int VRNcrushform(CVRNENVptr env, CVRNLPptr lp, int len, const int *ind, const double *val, int *plen_p, double *poffset_p, int *pind, double *pval);
VRNAPI int VRNScrushform(CVRNENVptr env, CVRNLPptr lp, int len, const int *ind, const double *val, int *plen_p, double *poffset_p, int *pind, double *pval);
VRNAPI int VRNLcrushform(CVRNENVptr env, CVRNLPptr lp, int len, const int *ind, const double *val, int *plen_p, double *poffset_p, int *pind, double *pval);
VRNAPI int VRNcrushpi(CVRNENVptr env, CVRNLPptr lp, const double *pi, double *prepi);
VRNAPI int VRNScrushpi(CVRNENVptr env, CVRNLPptr lp, const double *pi, double *prepi);
VRNAPI int VRNLcrushpi(CVRNENVptr env, CVRNLPptr lp, const double *pi, double *prepi);
VRNAPI int VRNcrushx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *prex);
VRNAPI int VRNScrushx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *prex);
VRNAPI int VRNLcrushx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *prex);
VRNAPI int VRNdelcols(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelcols(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelcols(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdeldblannotation(CVRNENVptr env, VRNLP lp, int idx);
VRNAPI int VRNSdeldblannotation(CVRNENVptr env, VRNLP lp, int idx);
VRNAPI int VRNLdeldblannotation(CVRNENVptr env, VRNLP lp, int idx);
VRNAPI int VRNdeldblannotations(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdeldblannotations(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdeldblannotations(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdelfuncdest(CVRNENVptr env, VRNCHNL channel, void *handle, VRNMSGFUNC msgfunction);
VRNAPI int VRNSdelfuncdest(CVRNENVptr env, VRNCHNL channel, void *handle, VRNMSGFUNC msgfunction);
VRNAPI int VRNLdelfuncdest(CVRNENVptr env, VRNCHNL channel, void *handle, VRNMSGFUNC msgfunction);
VRNAPI int VRNdellongannotation(CVRNENVptr env, VRNLP lp, int idx);
VRNAPI int VRNSdellongannotation(CVRNENVptr env, VRNLP lp, int idx);
VRNAPI int VRNLdellongannotation(CVRNENVptr env, VRNLP lp, int idx);
VRNAPI int VRNdellongannotations(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdellongannotations(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdellongannotations(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdelnames(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSdelnames(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLdelnames(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNdelpwl(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelpwl(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelpwl(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdelrows(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelrows(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelrows(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdelsetcols(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNSdelsetcols(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNLdelsetcols(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNdelsetpwl(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNSdelsetpwl(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNLdelsetpwl(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNdelsetrows(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNSdelsetrows(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNLdelsetrows(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNdisconnectchannel(CVRNENVptr env, VRNCHNL channel);
VRNAPI int VRNSdisconnectchannel(CVRNENVptr env, VRNCHNL channel);
VRNAPI int VRNLdisconnectchannel(CVRNENVptr env, VRNCHNL channel);
VRNAPI int VRNdjfrompi(CVRNENVptr env, CVRNLPptr lp, const double *pi, double *dj);
VRNAPI int VRNSdjfrompi(CVRNENVptr env, CVRNLPptr lp, const double *pi, double *dj);
VRNAPI int VRNLdjfrompi(CVRNENVptr env, CVRNLPptr lp, const double *pi, double *dj);
VRNAPI int VRNdperwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double epsilon);
VRNAPI int VRNSdperwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double epsilon);
VRNAPI int VRNLdperwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double epsilon);
VRNAPI int VRNdratio(CVRNENVptr env, VRNLP lp, int *indices, int cnt, double *downratio, double *upratio, int *downenter, int *upenter, int *downstatus, int *upstatus);
VRNAPI int VRNSdratio(CVRNENVptr env, VRNLP lp, int *indices, int cnt, double *downratio, double *upratio, int *downenter, int *upenter, int *downstatus, int *upstatus);
VRNAPI int VRNLdratio(CVRNENVptr env, VRNLP lp, int *indices, int cnt, double *downratio, double *upratio, int *downenter, int *upenter, int *downstatus, int *upstatus);
VRNAPI int VRNdualfarkas(CVRNENVptr env, CVRNLPptr lp, double *y, double *proof_p);
VRNAPI int VRNSdualfarkas(CVRNENVptr env, CVRNLPptr lp, double *y, double *proof_p);
VRNAPI int VRNLdualfarkas(CVRNENVptr env, CVRNLPptr lp, double *y, double *proof_p);
VRNAPI int VRNdualopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSdualopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLdualopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNdualwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str, double *objshift_p);
VRNAPI int VRNSdualwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str, double *objshift_p);
VRNAPI int VRNLdualwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str, double *objshift_p);
VRNAPI int VRNembwrite(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNSembwrite(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNLembwrite(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNfeasopt(CVRNENVptr env, VRNLP lp, const double *rhs, const double *rng, const double *lb, const double *ub);
VRNAPI int VRNSfeasopt(CVRNENVptr env, VRNLP lp, const double *rhs, const double *rng, const double *lb, const double *ub);
VRNAPI int VRNLfeasopt(CVRNENVptr env, VRNLP lp, const double *rhs, const double *rng, const double *lb, const double *ub);
VRNAPI int VRNfeasoptext(CVRNENVptr env, VRNLP lp, int grpcnt, int concnt, const double *grppref, const int *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNSfeasoptext(CVRNENVptr env, VRNLP lp, int grpcnt, int concnt, const double *grppref, const int *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNLfeasoptext(CVRNENVptr env, VRNLP lp, int grpcnt, long long concnt, const double *grppref, const long long *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNflushchannel(CVRNENVptr env, VRNCHNL channel);
VRNAPI int VRNSflushchannel(CVRNENVptr env, VRNCHNL channel);
VRNAPI int VRNLflushchannel(CVRNENVptr env, VRNCHNL channel);
VRNAPI int VRNflushstdchannels(CVRNENVptr env);
VRNAPI int VRNSflushstdchannels(CVRNENVptr env);
VRNAPI int VRNLflushstdchannels(CVRNENVptr env);
VRNAPI int VRNfreepresolve(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSfreepresolve(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLfreepresolve(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNfreeprob(CVRNENVptr env, VRNLP *lp_p);
VRNAPI int VRNSfreeprob(CVRNENVptr env, VRNLP *lp_p);
VRNAPI int VRNLfreeprob(CVRNENVptr env, VRNLP *lp_p);
VRNAPI int VRNftran(CVRNENVptr env, CVRNLPptr lp, double *x);
VRNAPI int VRNSftran(CVRNENVptr env, CVRNLPptr lp, double *x);
VRNAPI int VRNLftran(CVRNENVptr env, CVRNLPptr lp, double *x);
VRNAPI int VRNgetax(CVRNENVptr env, CVRNLPptr lp, double *x, int begin, int end);
VRNAPI int VRNSgetax(CVRNENVptr env, CVRNLPptr lp, double *x, int begin, int end);
VRNAPI int VRNLgetax(CVRNENVptr env, CVRNLPptr lp, double *x, int begin, int end);
VRNAPI int VRNgetbaritcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetbaritcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetbaritcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetbase(CVRNENVptr env, CVRNLPptr lp, int *cstat, int *rstat);
VRNAPI int VRNSgetbase(CVRNENVptr env, CVRNLPptr lp, int *cstat, int *rstat);
VRNAPI int VRNLgetbase(CVRNENVptr env, CVRNLPptr lp, int *cstat, int *rstat);
VRNAPI int VRNgetbasednorms(CVRNENVptr env, CVRNLPptr lp, int *cstat, int *rstat, double *dnorm);
VRNAPI int VRNSgetbasednorms(CVRNENVptr env, CVRNLPptr lp, int *cstat, int *rstat, double *dnorm);
VRNAPI int VRNLgetbasednorms(CVRNENVptr env, CVRNLPptr lp, int *cstat, int *rstat, double *dnorm);
VRNAPI int VRNgetbhead(CVRNENVptr env, CVRNLPptr lp, int *head, double *x);
VRNAPI int VRNSgetbhead(CVRNENVptr env, CVRNLPptr lp, int *head, double *x);
VRNAPI int VRNLgetbhead(CVRNENVptr env, CVRNLPptr lp, int *head, double *x);
VRNAPI int VRNgetcallbackinfo(CVRNENVptr env, void *cbdata, int wherefrom, int whichinfo, void *result_p);
VRNAPI int VRNSgetcallbackinfo(CVRNENVptr env, void *cbdata, int wherefrom, int whichinfo, void *result_p);
VRNAPI int VRNLgetcallbackinfo(CVRNENVptr env, void *cbdata, int wherefrom, int whichinfo, void *result_p);
VRNAPI int VRNgetchannels(CVRNENVptr env, VRNCHNL *results_p, VRNCHNL *warning_p, VRNCHNL *error_p, VRNCHNL *log_p);
VRNAPI int VRNSgetchannels(CVRNENVptr env, VRNCHNL *results_p, VRNCHNL *warning_p, VRNCHNL *error_p, VRNCHNL *log_p);
VRNAPI int VRNLgetchannels(CVRNENVptr env, VRNCHNL *results_p, VRNCHNL *warning_p, VRNCHNL *error_p, VRNCHNL *log_p);
VRNAPI int VRNgetchgparam(CVRNENVptr env, int *cnt_p, int *paramnum, int pspace, int *surplus_p);
VRNAPI int VRNSgetchgparam(CVRNENVptr env, int *cnt_p, int *paramnum, int pspace, int *surplus_p);
VRNAPI int VRNLgetchgparam(CVRNENVptr env, int *cnt_p, int *paramnum, int pspace, int *surplus_p);
VRNAPI int VRNgetcoef(CVRNENVptr env, CVRNLPptr lp, int i, int j, double *coef_p);
VRNAPI int VRNSgetcoef(CVRNENVptr env, CVRNLPptr lp, int i, int j, double *coef_p);
VRNAPI int VRNLgetcoef(CVRNENVptr env, CVRNLPptr lp, int i, int j, double *coef_p);
VRNAPI int VRNgetcolindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNSgetcolindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNLgetcolindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNgetcolinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNSgetcolinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNLgetcolinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNgetcolname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, int storespace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetcolname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNLgetcolname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetcols(CVRNENVptr env, CVRNLPptr lp, int *nzcnt_p, int *cmatbeg, int *cmatind, double *cmatval, int cmatspace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetcols(CVRNENVptr env, CVRNLPptr lp, int *nzcnt_p, int *cmatbeg, int *cmatind, double *cmatval, int cmatspace, int *surplus_p, int begin, int end);
VRNAPI int VRNLgetcols(CVRNENVptr env, CVRNLPptr lp, long long *nzcnt_p, long long *cmatbeg, int *cmatind, double *cmatval, long long cmatspace, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetconflict(CVRNENVptr env, CVRNLPptr lp, int *confstat_p, int *rowind, int *rowbdstat, int *confnumrows_p, int *colind, int *colbdstat, int *confnumcols_p);
VRNAPI int VRNSgetconflict(CVRNENVptr env, CVRNLPptr lp, int *confstat_p, int *rowind, int *rowbdstat, int *confnumrows_p, int *colind, int *colbdstat, int *confnumcols_p);
VRNAPI int VRNLgetconflict(CVRNENVptr env, CVRNLPptr lp, int *confstat_p, int *rowind, int *rowbdstat, int *confnumrows_p, int *colind, int *colbdstat, int *confnumcols_p);
VRNAPI int VRNgetconflictext(CVRNENVptr env, CVRNLPptr lp, int *grpstat, int beg, int end);
VRNAPI int VRNSgetconflictext(CVRNENVptr env, CVRNLPptr lp, int *grpstat, int beg, int end);
VRNAPI int VRNLgetconflictext(CVRNENVptr env, CVRNLPptr lp, int *grpstat, long long beg, long long end);
VRNAPI int VRNgetcrossdexchcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetcrossdexchcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetcrossdexchcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetcrossdpushcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetcrossdpushcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetcrossdpushcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetcrosspexchcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetcrosspexchcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetcrosspexchcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetcrossppushcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetcrossppushcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetcrossppushcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetdblannotationdefval(CVRNENVptr env, CVRNLPptr lp, int idx, double *defval_p);
VRNAPI int VRNSgetdblannotationdefval(CVRNENVptr env, CVRNLPptr lp, int idx, double *defval_p);
VRNAPI int VRNLgetdblannotationdefval(CVRNENVptr env, CVRNLPptr lp, int idx, double *defval_p);
VRNAPI int VRNgetdblannotationindex(CVRNENVptr env, CVRNLPptr lp, const char *annotationname_str, int *index_p);
VRNAPI int VRNSgetdblannotationindex(CVRNENVptr env, CVRNLPptr lp, const char *annotationname_str, int *index_p);
VRNAPI int VRNLgetdblannotationindex(CVRNENVptr env, CVRNLPptr lp, const char *annotationname_str, int *index_p);
VRNAPI int VRNgetdblannotationname(CVRNENVptr env, CVRNLPptr lp, int idx, char *buf_str, int bufspace, int *surplus_p);
VRNAPI int VRNSgetdblannotationname(CVRNENVptr env, CVRNLPptr lp, int idx, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNLgetdblannotationname(CVRNENVptr env, CVRNLPptr lp, int idx, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNgetdblannotations(CVRNENVptr env, CVRNLPptr lp, int idx, int objtype, double *annotation, int begin, int end);
VRNAPI int VRNSgetdblannotations(CVRNENVptr env, CVRNLPptr lp, int idx, int objtype, double *annotation, int begin, int end);
VRNAPI int VRNLgetdblannotations(CVRNENVptr env, CVRNLPptr lp, int idx, int objtype, double *annotation, int begin, int end);
VRNAPI int VRNgetdblparam(CVRNENVptr env, int whichparam, double *value_p);
VRNAPI int VRNSgetdblparam(CVRNENVptr env, int whichparam, double *value_p);
VRNAPI int VRNLgetdblparam(CVRNENVptr env, int whichparam, double *value_p);
VRNAPI int VRNgetdblquality(CVRNENVptr env, CVRNLPptr lp, double *quality_p, int what);
VRNAPI int VRNSgetdblquality(CVRNENVptr env, CVRNLPptr lp, double *quality_p, int what);
VRNAPI int VRNLgetdblquality(CVRNENVptr env, CVRNLPptr lp, double *quality_p, int what);
VRNAPI int VRNgetdettime(CVRNENVptr env, double *dettimestamp_p);
VRNAPI int VRNSgetdettime(CVRNENVptr env, double *dettimestamp_p);
VRNAPI int VRNLgetdettime(CVRNENVptr env, double *dettimestamp_p);
VRNAPI int VRNgetdj(CVRNENVptr env, CVRNLPptr lp, double *dj, int begin, int end);
VRNAPI int VRNSgetdj(CVRNENVptr env, CVRNLPptr lp, double *dj, int begin, int end);
VRNAPI int VRNLgetdj(CVRNENVptr env, CVRNLPptr lp, double *dj, int begin, int end);
VRNAPI int VRNgetdnorms(CVRNENVptr env, CVRNLPptr lp, double *norm, int *head, int *len_p);
VRNAPI int VRNSgetdnorms(CVRNENVptr env, CVRNLPptr lp, double *norm, int *head, int *len_p);
VRNAPI int VRNLgetdnorms(CVRNENVptr env, CVRNLPptr lp, double *norm, int *head, int *len_p);
VRNAPI int VRNgetdsbcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetdsbcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetdsbcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI const char *VRNgeterrorstring(CVRNENVptr env, int errcode, char *buffer_str);
VRNAPI const char *VRNSgeterrorstring(CVRNENVptr env, int errcode, char *buffer_str);
VRNAPI const char *VRNLgeterrorstring(CVRNENVptr env, int errcode, char *buffer_str);
VRNAPI int VRNgetgrad(CVRNENVptr env, CVRNLPptr lp, int j, int *head, double *y);
VRNAPI int VRNSgetgrad(CVRNENVptr env, CVRNLPptr lp, int j, int *head, double *y);
VRNAPI int VRNLgetgrad(CVRNENVptr env, CVRNLPptr lp, int j, int *head, double *y);
VRNAPI int VRNgetijdiv(CVRNENVptr env, CVRNLPptr lp, int *idiv_p, int *jdiv_p);
VRNAPI int VRNSgetijdiv(CVRNENVptr env, CVRNLPptr lp, int *idiv_p, int *jdiv_p);
VRNAPI int VRNLgetijdiv(CVRNENVptr env, CVRNLPptr lp, int *idiv_p, int *jdiv_p);
VRNAPI int VRNgetijrow(CVRNENVptr env, CVRNLPptr lp, int i, int j, int *row_p);
VRNAPI int VRNSgetijrow(CVRNENVptr env, CVRNLPptr lp, int i, int j, int *row_p);
VRNAPI int VRNLgetijrow(CVRNENVptr env, CVRNLPptr lp, int i, int j, int *row_p);
VRNAPI int VRNgetintparam(CVRNENVptr env, int whichparam, VRNINT *value_p);
VRNAPI int VRNSgetintparam(CVRNENVptr env, int whichparam, VRNINT *value_p);
VRNAPI int VRNLgetintparam(CVRNENVptr env, int whichparam, VRNINT *value_p);
VRNAPI int VRNgetintquality(CVRNENVptr env, CVRNLPptr lp, int *quality_p, int what);
VRNAPI int VRNSgetintquality(CVRNENVptr env, CVRNLPptr lp, int *quality_p, int what);
VRNAPI int VRNLgetintquality(CVRNENVptr env, CVRNLPptr lp, int *quality_p, int what);
VRNAPI int VRNgetitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetlb(CVRNENVptr env, CVRNLPptr lp, double *lb, int begin, int end);
VRNAPI int VRNSgetlb(CVRNENVptr env, CVRNLPptr lp, double *lb, int begin, int end);
VRNAPI int VRNLgetlb(CVRNENVptr env, CVRNLPptr lp, double *lb, int begin, int end);
VRNAPI int VRNgetlogfilename(CVRNENVptr env, char *buf_str, int bufspace, int *surplus_p);
VRNAPI int VRNSgetlogfilename(CVRNENVptr env, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNLgetlogfilename(CVRNENVptr env, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNgetlongannotationdefval(CVRNENVptr env, CVRNLPptr lp, int idx, VRNLONG *defval_p);
VRNAPI int VRNSgetlongannotationdefval(CVRNENVptr env, CVRNLPptr lp, int idx, VRNLONG *defval_p);
VRNAPI int VRNLgetlongannotationdefval(CVRNENVptr env, CVRNLPptr lp, int idx, VRNLONG *defval_p);
VRNAPI int VRNgetlongannotationindex(CVRNENVptr env, CVRNLPptr lp, const char *annotationname_str, int *index_p);
VRNAPI int VRNSgetlongannotationindex(CVRNENVptr env, CVRNLPptr lp, const char *annotationname_str, int *index_p);
VRNAPI int VRNLgetlongannotationindex(CVRNENVptr env, CVRNLPptr lp, const char *annotationname_str, int *index_p);
VRNAPI int VRNgetlongannotationname(CVRNENVptr env, CVRNLPptr lp, int idx, char *buf_str, int bufspace, int *surplus_p);
VRNAPI int VRNSgetlongannotationname(CVRNENVptr env, CVRNLPptr lp, int idx, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNLgetlongannotationname(CVRNENVptr env, CVRNLPptr lp, int idx, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNgetlongannotations(CVRNENVptr env, CVRNLPptr lp, int idx, int objtype, VRNLONG *annotation, int begin, int end);
VRNAPI int VRNSgetlongannotations(CVRNENVptr env, CVRNLPptr lp, int idx, int objtype, VRNLONG *annotation, int begin, int end);
VRNAPI int VRNLgetlongannotations(CVRNENVptr env, CVRNLPptr lp, int idx, int objtype, VRNLONG *annotation, int begin, int end);
VRNAPI int VRNgetlongparam(CVRNENVptr env, int whichparam, VRNLONG *value_p);
VRNAPI int VRNSgetlongparam(CVRNENVptr env, int whichparam, VRNLONG *value_p);
VRNAPI int VRNLgetlongparam(CVRNENVptr env, int whichparam, VRNLONG *value_p);
VRNAPI int VRNgetlpcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNSgetlpcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNLgetlpcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNgetmethod(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetmethod(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetmethod(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnetcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNSgetnetcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNLgetnetcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNgetnumcols(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumcols(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumcols(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumcores(CVRNENVptr env, int *numcores_p);
VRNAPI int VRNSgetnumcores(CVRNENVptr env, int *numcores_p);
VRNAPI int VRNLgetnumcores(CVRNENVptr env, int *numcores_p);
VRNAPI int VRNgetnumdblannotations(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumdblannotations(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumdblannotations(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumlongannotations(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumlongannotations(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumlongannotations(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumnz(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumnz(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetnumnz(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumobjs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumobjs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumobjs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumpwl(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumpwl(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumpwl(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumrows(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumrows(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumrows(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetobj(CVRNENVptr env, CVRNLPptr lp, double *obj, int begin, int end);
VRNAPI int VRNSgetobj(CVRNENVptr env, CVRNLPptr lp, double *obj, int begin, int end);
VRNAPI int VRNLgetobj(CVRNENVptr env, CVRNLPptr lp, double *obj, int begin, int end);
VRNAPI int VRNgetobjname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, int bufspace, int *surplus_p);
VRNAPI int VRNSgetobjname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNLgetobjname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNgetobjoffset(CVRNENVptr env, CVRNLPptr lp, double *objoffset_p);
VRNAPI int VRNSgetobjoffset(CVRNENVptr env, CVRNLPptr lp, double *objoffset_p);
VRNAPI int VRNLgetobjoffset(CVRNENVptr env, CVRNLPptr lp, double *objoffset_p);
VRNAPI int VRNgetobjsen(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetobjsen(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetobjsen(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetobjval(CVRNENVptr env, CVRNLPptr lp, double *objval_p);
VRNAPI int VRNSgetobjval(CVRNENVptr env, CVRNLPptr lp, double *objval_p);
VRNAPI int VRNLgetobjval(CVRNENVptr env, CVRNLPptr lp, double *objval_p);
VRNAPI int VRNgetparamhiername(CVRNENVptr env, int whichparam, char *name_str);
VRNAPI int VRNSgetparamhiername(CVRNENVptr env, int whichparam, char *name_str);
VRNAPI int VRNLgetparamhiername(CVRNENVptr env, int whichparam, char *name_str);
VRNAPI int VRNgetparamname(CVRNENVptr env, int whichparam, char *name_str);
VRNAPI int VRNSgetparamname(CVRNENVptr env, int whichparam, char *name_str);
VRNAPI int VRNLgetparamname(CVRNENVptr env, int whichparam, char *name_str);
VRNAPI int VRNgetparamnum(CVRNENVptr env, const char *name_str, int *whichparam_p);
VRNAPI int VRNSgetparamnum(CVRNENVptr env, const char *name_str, int *whichparam_p);
VRNAPI int VRNLgetparamnum(CVRNENVptr env, const char *name_str, int *whichparam_p);
VRNAPI int VRNgetparamtype(CVRNENVptr env, int whichparam, int *paramtype);
VRNAPI int VRNSgetparamtype(CVRNENVptr env, int whichparam, int *paramtype);
VRNAPI int VRNLgetparamtype(CVRNENVptr env, int whichparam, int *paramtype);
VRNAPI int VRNgetphase1cnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetphase1cnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetphase1cnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetpi(CVRNENVptr env, CVRNLPptr lp, double *pi, int begin, int end);
VRNAPI int VRNSgetpi(CVRNENVptr env, CVRNLPptr lp, double *pi, int begin, int end);
VRNAPI int VRNLgetpi(CVRNENVptr env, CVRNLPptr lp, double *pi, int begin, int end);
VRNAPI int VRNgetpnorms(CVRNENVptr env, CVRNLPptr lp, double *cnorm, double *rnorm, int *len_p);
VRNAPI int VRNSgetpnorms(CVRNENVptr env, CVRNLPptr lp, double *cnorm, double *rnorm, int *len_p);
VRNAPI int VRNLgetpnorms(CVRNENVptr env, CVRNLPptr lp, double *cnorm, double *rnorm, int *len_p);
VRNAPI int VRNgetprestat(CVRNENVptr env, CVRNLPptr lp, int *prestat_p, int *pcstat, int *prstat, int *ocstat, int *orstat);
VRNAPI int VRNSgetprestat(CVRNENVptr env, CVRNLPptr lp, int *prestat_p, int *pcstat, int *prstat, int *ocstat, int *orstat);
VRNAPI int VRNLgetprestat(CVRNENVptr env, CVRNLPptr lp, int *prestat_p, int *pcstat, int *prstat, int *ocstat, int *orstat);
VRNAPI int VRNgetprobname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, int bufspace, int *surplus_p);
VRNAPI int VRNSgetprobname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNLgetprobname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNgetprobtype(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetprobtype(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetprobtype(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetprotected(CVRNENVptr env, CVRNLPptr lp, int *cnt_p, int *indices, int pspace, int *surplus_p);
VRNAPI int VRNSgetprotected(CVRNENVptr env, CVRNLPptr lp, int *cnt_p, int *indices, int pspace, int *surplus_p);
VRNAPI int VRNLgetprotected(CVRNENVptr env, CVRNLPptr lp, int *cnt_p, int *indices, int pspace, int *surplus_p);
VRNAPI int VRNgetpsbcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetpsbcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetpsbcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetpwl(CVRNENVptr env, CVRNLPptr lp, int pwlindex, int *vary_p, int *varx_p, double *preslope_p, double *postslope_p, int *nbreaks_p, double *breakx, double *breaky, int breakspace, int *surplus_p);
VRNAPI int VRNSgetpwl(CVRNENVptr env, CVRNLPptr lp, int pwlindex, int *vary_p, int *varx_p, double *preslope_p, double *postslope_p, int *nbreaks_p, double *breakx, double *breaky, int breakspace, int *surplus_p);
VRNAPI int VRNLgetpwl(CVRNENVptr env, CVRNLPptr lp, int pwlindex, int *vary_p, int *varx_p, double *preslope_p, double *postslope_p, int *nbreaks_p, double *breakx, double *breaky, int breakspace, int *surplus_p);
VRNAPI int VRNgetpwlindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNSgetpwlindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNLgetpwlindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNgetpwlname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, int bufspace, int *surplus_p, int which);
VRNAPI int VRNSgetpwlname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNLgetpwlname(CVRNENVptr env, CVRNLPptr lp, char *buf_str, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNgetray(CVRNENVptr env, CVRNLPptr lp, double *z);
VRNAPI int VRNSgetray(CVRNENVptr env, CVRNLPptr lp, double *z);
VRNAPI int VRNLgetray(CVRNENVptr env, CVRNLPptr lp, double *z);
VRNAPI int VRNgetredlp(CVRNENVptr env, CVRNLPptr lp, CVRNLPptr *redlp_p);
VRNAPI int VRNSgetredlp(CVRNENVptr env, CVRNLPptr lp, CVRNLPptr *redlp_p);
VRNAPI int VRNLgetredlp(CVRNENVptr env, CVRNLPptr lp, CVRNLPptr *redlp_p);
VRNAPI int VRNgetrhs(CVRNENVptr env, CVRNLPptr lp, double *rhs, int begin, int end);
VRNAPI int VRNSgetrhs(CVRNENVptr env, CVRNLPptr lp, double *rhs, int begin, int end);
VRNAPI int VRNLgetrhs(CVRNENVptr env, CVRNLPptr lp, double *rhs, int begin, int end);
VRNAPI int VRNgetrngval(CVRNENVptr env, CVRNLPptr lp, double *rngval, int begin, int end);
VRNAPI int VRNSgetrngval(CVRNENVptr env, CVRNLPptr lp, double *rngval, int begin, int end);
VRNAPI int VRNLgetrngval(CVRNENVptr env, CVRNLPptr lp, double *rngval, int begin, int end);
VRNAPI int VRNgetrowindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNSgetrowindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNLgetrowindex(CVRNENVptr env, CVRNLPptr lp, const char *lname_str, int *index_p);
VRNAPI int VRNgetrowinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNSgetrowinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNLgetrowinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNgetrowname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, int storespace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetrowname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNLgetrowname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetrows(CVRNENVptr env, CVRNLPptr lp, int *nzcnt_p, int *rmatbeg, int *rmatind, double *rmatval, int rmatspace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetrows(CVRNENVptr env, CVRNLPptr lp, int *nzcnt_p, int *rmatbeg, int *rmatind, double *rmatval, int rmatspace, int *surplus_p, int begin, int end);
VRNAPI int VRNLgetrows(CVRNENVptr env, CVRNLPptr lp, long long *nzcnt_p, long long *rmatbeg, int *rmatind, double *rmatval, long long rmatspace, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetsense(CVRNENVptr env, CVRNLPptr lp, char *sense, int begin, int end);
VRNAPI int VRNSgetsense(CVRNENVptr env, CVRNLPptr lp, char *sense, int begin, int end);
VRNAPI int VRNLgetsense(CVRNENVptr env, CVRNLPptr lp, char *sense, int begin, int end);
VRNAPI int VRNgetsiftitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetsiftitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetsiftitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetsiftphase1cnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetsiftphase1cnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetsiftphase1cnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetslack(CVRNENVptr env, CVRNLPptr lp, double *slack, int begin, int end);
VRNAPI int VRNSgetslack(CVRNENVptr env, CVRNLPptr lp, double *slack, int begin, int end);
VRNAPI int VRNLgetslack(CVRNENVptr env, CVRNLPptr lp, double *slack, int begin, int end);
VRNAPI int VRNgetsolnpooldblquality(CVRNENVptr env, CVRNLPptr lp, int soln, double *quality_p, int what);
VRNAPI int VRNSgetsolnpooldblquality(CVRNENVptr env, CVRNLPptr lp, int soln, double *quality_p, int what);
VRNAPI int VRNLgetsolnpooldblquality(CVRNENVptr env, CVRNLPptr lp, int soln, double *quality_p, int what);
VRNAPI int VRNgetsolnpoolintquality(CVRNENVptr env, CVRNLPptr lp, int soln, int *quality_p, int what);
VRNAPI int VRNSgetsolnpoolintquality(CVRNENVptr env, CVRNLPptr lp, int soln, int *quality_p, int what);
VRNAPI int VRNLgetsolnpoolintquality(CVRNENVptr env, CVRNLPptr lp, int soln, int *quality_p, int what);
VRNAPI int VRNgetstat(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetstat(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetstat(CVRNENVptr env, CVRNLPptr lp);
VRNAPI const char *VRNgetstatstring(CVRNENVptr env, int statind, char *buffer_str);
VRNAPI const char *VRNSgetstatstring(CVRNENVptr env, int statind, char *buffer_str);
VRNAPI const char *VRNLgetstatstring(CVRNENVptr env, int statind, char *buffer_str);
VRNAPI int VRNgetstrparam(CVRNENVptr env, int whichparam, char *value_str);
VRNAPI int VRNSgetstrparam(CVRNENVptr env, int whichparam, char *value_str);
VRNAPI int VRNLgetstrparam(CVRNENVptr env, int whichparam, char *value_str);
VRNAPI int VRNgettime(CVRNENVptr env, double *timestamp_p);
VRNAPI int VRNSgettime(CVRNENVptr env, double *timestamp_p);
VRNAPI int VRNLgettime(CVRNENVptr env, double *timestamp_p);
VRNAPI int VRNgettuningcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNSgettuningcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNLgettuningcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNgetub(CVRNENVptr env, CVRNLPptr lp, double *ub, int begin, int end);
VRNAPI int VRNSgetub(CVRNENVptr env, CVRNLPptr lp, double *ub, int begin, int end);
VRNAPI int VRNLgetub(CVRNENVptr env, CVRNLPptr lp, double *ub, int begin, int end);
VRNAPI int VRNgetweight(CVRNENVptr env, CVRNLPptr lp, int rcnt, const int *rmatbeg, const int *rmatind, const double *rmatval, double *weight, int dpriind);
VRNAPI int VRNSgetweight(CVRNENVptr env, CVRNLPptr lp, int rcnt, const int *rmatbeg, const int *rmatind, const double *rmatval, double *weight, int dpriind);
VRNAPI int VRNLgetweight(CVRNENVptr env, CVRNLPptr lp, int rcnt, const long long *rmatbeg, const int *rmatind, const double *rmatval, double *weight, int dpriind);
VRNAPI int VRNgetx(CVRNENVptr env, CVRNLPptr lp, double *x, int begin, int end);
VRNAPI int VRNSgetx(CVRNENVptr env, CVRNLPptr lp, double *x, int begin, int end);
VRNAPI int VRNLgetx(CVRNENVptr env, CVRNLPptr lp, double *x, int begin, int end);
VRNAPI int VRNhybnetopt(CVRNENVptr env, VRNLP lp, int method);
VRNAPI int VRNShybnetopt(CVRNENVptr env, VRNLP lp, int method);
VRNAPI int VRNLhybnetopt(CVRNENVptr env, VRNLP lp, int method);
VRNAPI int VRNinfodblparam(CVRNENVptr env, int whichparam, double *defvalue_p, double *minvalue_p, double *maxvalue_p);
VRNAPI int VRNSinfodblparam(CVRNENVptr env, int whichparam, double *defvalue_p, double *minvalue_p, double *maxvalue_p);
VRNAPI int VRNLinfodblparam(CVRNENVptr env, int whichparam, double *defvalue_p, double *minvalue_p, double *maxvalue_p);
VRNAPI int VRNinfointparam(CVRNENVptr env, int whichparam, VRNINT *defvalue_p, VRNINT *minvalue_p, VRNINT *maxvalue_p);
VRNAPI int VRNSinfointparam(CVRNENVptr env, int whichparam, VRNINT *defvalue_p, VRNINT *minvalue_p, VRNINT *maxvalue_p);
VRNAPI int VRNLinfointparam(CVRNENVptr env, int whichparam, VRNINT *defvalue_p, VRNINT *minvalue_p, VRNINT *maxvalue_p);
VRNAPI int VRNinfolongparam(CVRNENVptr env, int whichparam, VRNLONG *defvalue_p, VRNLONG *minvalue_p, VRNLONG *maxvalue_p);
VRNAPI int VRNSinfolongparam(CVRNENVptr env, int whichparam, VRNLONG *defvalue_p, VRNLONG *minvalue_p, VRNLONG *maxvalue_p);
VRNAPI int VRNLinfolongparam(CVRNENVptr env, int whichparam, VRNLONG *defvalue_p, VRNLONG *minvalue_p, VRNLONG *maxvalue_p);
VRNAPI int VRNinfostrparam(CVRNENVptr env, int whichparam, char *defvalue_str);
VRNAPI int VRNSinfostrparam(CVRNENVptr env, int whichparam, char *defvalue_str);
VRNAPI int VRNLinfostrparam(CVRNENVptr env, int whichparam, char *defvalue_str);
VRNAPI int VRNkilldnorms(VRNLP lp);
VRNAPI int VRNSkilldnorms(VRNLP lp);
VRNAPI int VRNLkilldnorms(VRNLP lp);
VRNAPI int VRNkillpnorms(VRNLP lp);
VRNAPI int VRNSkillpnorms(VRNLP lp);
VRNAPI int VRNLkillpnorms(VRNLP lp);
VRNAPI int VRNlpopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSlpopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLlpopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNlprewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSlprewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLlprewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNlpwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSlpwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLlpwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNmbasewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSmbasewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLmbasewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNmdleave(CVRNENVptr env, VRNLP lp, const int *indices, int cnt, double *downratio, double *upratio);
VRNAPI int VRNSmdleave(CVRNENVptr env, VRNLP lp, const int *indices, int cnt, double *downratio, double *upratio);
VRNAPI int VRNLmdleave(CVRNENVptr env, VRNLP lp, const int *indices, int cnt, double *downratio, double *upratio);
VRNAPI int VRNmodelasstcallbackgetfunc(CVRNENVptr env, CVRNLPptr lp, VRNMODELASSTCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNSmodelasstcallbackgetfunc(CVRNENVptr env, CVRNLPptr lp, VRNMODELASSTCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNLmodelasstcallbackgetfunc(CVRNENVptr env, CVRNLPptr lp, VRNMODELASSTCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNmodelasstcallbacksetfunc(VRNENV env, VRNLP lp, VRNMODELASSTCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNSmodelasstcallbacksetfunc(VRNENV env, VRNLP lp, VRNMODELASSTCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNLmodelasstcallbacksetfunc(VRNENV env, VRNLP lp, VRNMODELASSTCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNmpsrewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSmpsrewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLmpsrewrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNmpswrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSmpswrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLmpswrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNmsg(VRNCHNL channel, const char *format, ...);
VRNAPI int VRNSmsg(VRNCHNL channel, const char *format, ...);
VRNAPI int VRNLmsg(VRNCHNL channel, const char *format, ...);
VRNAPI int VRNmsgstr(VRNCHNL channel, const char *msg_str);
VRNAPI int VRNSmsgstr(VRNCHNL channel, const char *msg_str);
VRNAPI int VRNLmsgstr(VRNCHNL channel, const char *msg_str);
VRNAPI int VRNmultiobjchgattribs(CVRNENVptr env, VRNLP lp, int objind, double offset, double weight, int priority, double abstol, double reltol, const char *name);
VRNAPI int VRNSmultiobjchgattribs(CVRNENVptr env, VRNLP lp, int objind, double offset, double weight, int priority, double abstol, double reltol, const char *name);
VRNAPI int VRNLmultiobjchgattribs(CVRNENVptr env, VRNLP lp, int objind, double offset, double weight, int priority, double abstol, double reltol, const char *name);
VRNAPI int VRNSmultiobjgetcntinfo(CVRNENVptr env, CVRNLPptr lp, VRNINT subprob, VRNLONG *info_p, int what);
VRNAPI int VRNLmultiobjgetcntinfo(CVRNENVptr env, CVRNLPptr lp, VRNINT subprob, VRNLONG *info_p, int what);
VRNAPI int VRNmultiobjgetdblinfo(CVRNENVptr env, CVRNLPptr lp, int subprob, double *info_p, int what);
VRNAPI int VRNSmultiobjgetdblinfo(CVRNENVptr env, CVRNLPptr lp, int subprob, double *info_p, int what);
VRNAPI int VRNLmultiobjgetdblinfo(CVRNENVptr env, CVRNLPptr lp, int subprob, double *info_p, int what);
VRNAPI int VRNSmultiobjgetdiminfo(CVRNENVptr env, CVRNLPptr lp, VRNINT subprob, VRNINT *info_p, int what);
VRNAPI int VRNLmultiobjgetdiminfo(CVRNENVptr env, CVRNLPptr lp, VRNINT subprob, VRNINT *info_p, int what);
VRNAPI int VRNmultiobjgetindex(CVRNENVptr env, CVRNLPptr lp, const char *name, int *index_p);
VRNAPI int VRNSmultiobjgetindex(CVRNENVptr env, CVRNLPptr lp, const char *name, int *index_p);
VRNAPI int VRNLmultiobjgetindex(CVRNENVptr env, CVRNLPptr lp, const char *name, int *index_p);
VRNAPI int VRNmultiobjgetintinfo(CVRNENVptr env, CVRNLPptr lp, int subprob, int *info_p, int what);
VRNAPI int VRNSmultiobjgetintinfo(CVRNENVptr env, CVRNLPptr lp, int subprob, int *info_p, int what);
VRNAPI int VRNLmultiobjgetintinfo(CVRNENVptr env, CVRNLPptr lp, int subprob, int *info_p, int what);
VRNAPI int VRNmultiobjgetlonginfo(CVRNENVptr env, CVRNLPptr lp, int subprob, VRNLONG *info_p, int what);
VRNAPI int VRNSmultiobjgetlonginfo(CVRNENVptr env, CVRNLPptr lp, int subprob, VRNLONG *info_p, int what);
VRNAPI int VRNLmultiobjgetlonginfo(CVRNENVptr env, CVRNLPptr lp, int subprob, VRNLONG *info_p, int what);
VRNAPI int VRNmultiobjgetname(CVRNENVptr env, CVRNLPptr lp, int objind, char *buf_str, int bufspace, int *surplus_p);
VRNAPI int VRNSmultiobjgetname(CVRNENVptr env, CVRNLPptr lp, int objind, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNLmultiobjgetname(CVRNENVptr env, CVRNLPptr lp, int objind, char *buf_str, long long bufspace, long long *surplus_p);
VRNAPI int VRNmultiobjgetnumsolves(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSmultiobjgetnumsolves(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLmultiobjgetnumsolves(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNmultiobjgetobj(CVRNENVptr env, CVRNLPptr lp, int n, double *coeffs, int begin, int end, double *offset_p, double *weight_p, int *priority_p, double *abstol_p, double *reltol_p);
VRNAPI int VRNSmultiobjgetobj(CVRNENVptr env, CVRNLPptr lp, int n, double *coeffs, int begin, int end, double *offset_p, double *weight_p, int *priority_p, double *abstol_p, double *reltol_p);
VRNAPI int VRNLmultiobjgetobj(CVRNENVptr env, CVRNLPptr lp, int n, double *coeffs, int begin, int end, double *offset_p, double *weight_p, int *priority_p, double *abstol_p, double *reltol_p);
VRNAPI int VRNmultiobjgetobjval(CVRNENVptr env, CVRNLPptr lp, int n, double *objval_p);
VRNAPI int VRNSmultiobjgetobjval(CVRNENVptr env, CVRNLPptr lp, int n, double *objval_p);
VRNAPI int VRNLmultiobjgetobjval(CVRNENVptr env, CVRNLPptr lp, int n, double *objval_p);
VRNAPI int VRNmultiobjgetobjvalbypriority(CVRNENVptr env, CVRNLPptr lp, int priority, double *objval_p);
VRNAPI int VRNSmultiobjgetobjvalbypriority(CVRNENVptr env, CVRNLPptr lp, int priority, double *objval_p);
VRNAPI int VRNLmultiobjgetobjvalbypriority(CVRNENVptr env, CVRNLPptr lp, int priority, double *objval_p);
VRNAPI int VRNmultiobjopt(CVRNENVptr env, VRNLP lp, const VRNPARAMSET *paramsets);
VRNAPI int VRNSmultiobjopt(CVRNENVptr env, VRNLP lp, const VRNPARAMSET *paramsets);
VRNAPI int VRNLmultiobjopt(CVRNENVptr env, VRNLP lp, const VRNPARAMSET *paramsets);
VRNAPI int VRNmultiobjsetobj(CVRNENVptr env, VRNLP lp, int n, int objnz, const int *objind, const double *objval, double offset, double weight, int priority, double abstol, double reltol, const char *objname);
VRNAPI int VRNSmultiobjsetobj(CVRNENVptr env, VRNLP lp, int n, int objnz, const int *objind, const double *objval, double offset, double weight, int priority, double abstol, double reltol, const char *objname);
VRNAPI int VRNLmultiobjsetobj(CVRNENVptr env, VRNLP lp, int n, int objnz, const int *objind, const double *objval, double offset, double weight, int priority, double abstol, double reltol, const char *objname);
VRNAPI int VRNNETextract(CVRNENVptr env, VRNNET net, CVRNLPptr lp, int *colmap, int *rowmap);
VRNAPI int VRNSNETextract(CVRNENVptr env, VRNNET net, CVRNLPptr lp, int *colmap, int *rowmap);
VRNAPI int VRNLNETextract(CVRNENVptr env, VRNNET net, CVRNLPptr lp, int *colmap, int *rowmap);
VRNAPI int VRNnewcols(CVRNENVptr env, VRNLP lp, int ccnt, const double *obj, const double *lb, const double *ub, const char *xctype, char **colname);
VRNAPI int VRNSnewcols(CVRNENVptr env, VRNLP lp, int ccnt, const double *obj, const double *lb, const double *ub, const char *xctype, char **colname);
VRNAPI int VRNLnewcols(CVRNENVptr env, VRNLP lp, int ccnt, const double *obj, const double *lb, const double *ub, const char *xctype, char **colname);
VRNAPI int VRNnewdblannotation(CVRNENVptr env, VRNLP lp, const char *annotationname_str, double defval);
VRNAPI int VRNSnewdblannotation(CVRNENVptr env, VRNLP lp, const char *annotationname_str, double defval);
VRNAPI int VRNLnewdblannotation(CVRNENVptr env, VRNLP lp, const char *annotationname_str, double defval);
VRNAPI int VRNnewlongannotation(CVRNENVptr env, VRNLP lp, const char *annotationname_str, VRNLONG defval);
VRNAPI int VRNSnewlongannotation(CVRNENVptr env, VRNLP lp, const char *annotationname_str, VRNLONG defval);
VRNAPI int VRNLnewlongannotation(CVRNENVptr env, VRNLP lp, const char *annotationname_str, VRNLONG defval);
VRNAPI int VRNnewrows(CVRNENVptr env, VRNLP lp, int rcnt, const double *rhs, const char *sense, const double *rngval, char **rowname);
VRNAPI int VRNSnewrows(CVRNENVptr env, VRNLP lp, int rcnt, const double *rhs, const char *sense, const double *rngval, char **rowname);
VRNAPI int VRNLnewrows(CVRNENVptr env, VRNLP lp, int rcnt, const double *rhs, const char *sense, const double *rngval, char **rowname);
VRNAPI int VRNobjsa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lower, double *upper);
VRNAPI int VRNSobjsa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lower, double *upper);
VRNAPI int VRNLobjsa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lower, double *upper);
VRNAPI int VRNparamsetadddbl(CVRNENVptr env, VRNPARAMSET ps, int whichparam, double newvalue);
VRNAPI int VRNSparamsetadddbl(CVRNENVptr env, VRNPARAMSET ps, int whichparam, double newvalue);
VRNAPI int VRNLparamsetadddbl(CVRNENVptr env, VRNPARAMSET ps, int whichparam, double newvalue);
VRNAPI int VRNparamsetaddint(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNINT newvalue);
VRNAPI int VRNSparamsetaddint(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNINT newvalue);
VRNAPI int VRNLparamsetaddint(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNINT newvalue);
VRNAPI int VRNparamsetaddlong(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNLONG newvalue);
VRNAPI int VRNSparamsetaddlong(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNLONG newvalue);
VRNAPI int VRNLparamsetaddlong(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNLONG newvalue);
VRNAPI int VRNparamsetaddstr(CVRNENVptr env, VRNPARAMSET ps, int whichparam, const char *svalue);
VRNAPI int VRNSparamsetaddstr(CVRNENVptr env, VRNPARAMSET ps, int whichparam, const char *svalue);
VRNAPI int VRNLparamsetaddstr(CVRNENVptr env, VRNPARAMSET ps, int whichparam, const char *svalue);
VRNAPI int VRNparamsetapply(VRNENV env, VRNPARAMSET ps);
VRNAPI int VRNSparamsetapply(VRNENV env, VRNPARAMSET ps);
VRNAPI int VRNLparamsetapply(VRNENV env, VRNPARAMSET ps);
VRNAPI int VRNparamsetcopy(CVRNENVptr env, VRNPARAMSET targetps, VRNPARAMSET sourceps);
VRNAPI int VRNSparamsetcopy(CVRNENVptr env, VRNPARAMSET targetps, VRNPARAMSET sourceps);
VRNAPI int VRNLparamsetcopy(CVRNENVptr env, VRNPARAMSET targetps, VRNPARAMSET sourceps);
VRNAPI VRNPARAMSET VRNparamsetcreate(CVRNENVptr env, int *status_p);
VRNAPI VRNPARAMSET VRNSparamsetcreate(CVRNENVptr env, int *status_p);
VRNAPI VRNPARAMSET VRNLparamsetcreate(CVRNENVptr env, int *status_p);
VRNAPI int VRNparamsetdel(CVRNENVptr env, VRNPARAMSET ps, int whichparam);
VRNAPI int VRNSparamsetdel(CVRNENVptr env, VRNPARAMSET ps, int whichparam);
VRNAPI int VRNLparamsetdel(CVRNENVptr env, VRNPARAMSET ps, int whichparam);
VRNAPI int VRNparamsetfree(CVRNENVptr env, VRNPARAMSET *ps_p);
VRNAPI int VRNSparamsetfree(CVRNENVptr env, VRNPARAMSET *ps_p);
VRNAPI int VRNLparamsetfree(CVRNENVptr env, VRNPARAMSET *ps_p);
VRNAPI int VRNparamsetgetdbl(CVRNENVptr env, VRNPARAMSET ps, int whichparam, double *dval_p);
VRNAPI int VRNSparamsetgetdbl(CVRNENVptr env, VRNPARAMSET ps, int whichparam, double *dval_p);
VRNAPI int VRNLparamsetgetdbl(CVRNENVptr env, VRNPARAMSET ps, int whichparam, double *dval_p);
VRNAPI int VRNparamsetgetids(CVRNENVptr env, VRNPARAMSET ps, int *cnt_p, int *whichparams, int pspace, int *surplus_p);
VRNAPI int VRNSparamsetgetids(CVRNENVptr env, VRNPARAMSET ps, int *cnt_p, int *whichparams, int pspace, int *surplus_p);
VRNAPI int VRNLparamsetgetids(CVRNENVptr env, VRNPARAMSET ps, int *cnt_p, int *whichparams, int pspace, int *surplus_p);
VRNAPI int VRNparamsetgetint(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNINT *ival_p);
VRNAPI int VRNSparamsetgetint(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNINT *ival_p);
VRNAPI int VRNLparamsetgetint(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNINT *ival_p);
VRNAPI int VRNparamsetgetlong(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNLONG *ival_p);
VRNAPI int VRNSparamsetgetlong(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNLONG *ival_p);
VRNAPI int VRNLparamsetgetlong(CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNLONG *ival_p);
VRNAPI int VRNparamsetgetstr(CVRNENVptr env, VRNPARAMSET ps, int whichparam, char *sval);
VRNAPI int VRNSparamsetgetstr(CVRNENVptr env, VRNPARAMSET ps, int whichparam, char *sval);
VRNAPI int VRNLparamsetgetstr(CVRNENVptr env, VRNPARAMSET ps, int whichparam, char *sval);
VRNAPI int VRNparamsetreadcopy(VRNENV env, VRNPARAMSET ps, const char *filename_str);
VRNAPI int VRNSparamsetreadcopy(VRNENV env, VRNPARAMSET ps, const char *filename_str);
VRNAPI int VRNLparamsetreadcopy(VRNENV env, VRNPARAMSET ps, const char *filename_str);
VRNAPI int VRNparamsetwrite(CVRNENVptr env, VRNPARAMSET ps, const char *filename_str);
VRNAPI int VRNSparamsetwrite(CVRNENVptr env, VRNPARAMSET ps, const char *filename_str);
VRNAPI int VRNLparamsetwrite(CVRNENVptr env, VRNPARAMSET ps, const char *filename_str);
VRNAPI int VRNpivot(CVRNENVptr env, VRNLP lp, int jenter, int jleave, int leavestat);
VRNAPI int VRNSpivot(CVRNENVptr env, VRNLP lp, int jenter, int jleave, int leavestat);
VRNAPI int VRNLpivot(CVRNENVptr env, VRNLP lp, int jenter, int jleave, int leavestat);
VRNAPI int VRNpivotin(CVRNENVptr env, VRNLP lp, const int *rlist, int rlen);
VRNAPI int VRNSpivotin(CVRNENVptr env, VRNLP lp, const int *rlist, int rlen);
VRNAPI int VRNLpivotin(CVRNENVptr env, VRNLP lp, const int *rlist, int rlen);
VRNAPI int VRNpivotout(CVRNENVptr env, VRNLP lp, const int *clist, int clen);
VRNAPI int VRNSpivotout(CVRNENVptr env, VRNLP lp, const int *clist, int clen);
VRNAPI int VRNLpivotout(CVRNENVptr env, VRNLP lp, const int *clist, int clen);
VRNAPI int VRNpperwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double epsilon);
VRNAPI int VRNSpperwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double epsilon);
VRNAPI int VRNLpperwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double epsilon);
VRNAPI int VRNpratio(CVRNENVptr env, VRNLP lp, int *indices, int cnt, double *downratio, double *upratio, int *downleave, int *upleave, int *downleavestatus, int *upleavestatus, int *downstatus, int *upstatus);
VRNAPI int VRNSpratio(CVRNENVptr env, VRNLP lp, int *indices, int cnt, double *downratio, double *upratio, int *downleave, int *upleave, int *downleavestatus, int *upleavestatus, int *downstatus, int *upstatus);
VRNAPI int VRNLpratio(CVRNENVptr env, VRNLP lp, int *indices, int cnt, double *downratio, double *upratio, int *downleave, int *upleave, int *downleavestatus, int *upleavestatus, int *downstatus, int *upstatus);
VRNAPI int VRNpreaddrows(CVRNENVptr env, VRNLP lp, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNSpreaddrows(CVRNENVptr env, VRNLP lp, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNLpreaddrows(CVRNENVptr env, VRNLP lp, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNprechgobj(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNSprechgobj(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNLprechgobj(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const double *values);
VRNAPI int VRNpreslvwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double *objoff_p);
VRNAPI int VRNSpreslvwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double *objoff_p);
VRNAPI int VRNLpreslvwrite(CVRNENVptr env, VRNLP lp, const char *filename_str, double *objoff_p);
VRNAPI int VRNpresolve(CVRNENVptr env, VRNLP lp, int method);
VRNAPI int VRNSpresolve(CVRNENVptr env, VRNLP lp, int method);
VRNAPI int VRNLpresolve(CVRNENVptr env, VRNLP lp, int method);
VRNAPI int VRNprimopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSprimopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLprimopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNqpdjfrompi(CVRNENVptr env, CVRNLPptr lp, const double *pi, const double *x, double *dj);
VRNAPI int VRNSqpdjfrompi(CVRNENVptr env, CVRNLPptr lp, const double *pi, const double *x, double *dj);
VRNAPI int VRNLqpdjfrompi(CVRNENVptr env, CVRNLPptr lp, const double *pi, const double *x, double *dj);
VRNAPI int VRNqpuncrushpi(CVRNENVptr env, CVRNLPptr lp, double *pi, const double *prepi, const double *x);
VRNAPI int VRNSqpuncrushpi(CVRNENVptr env, CVRNLPptr lp, double *pi, const double *prepi, const double *x);
VRNAPI int VRNLqpuncrushpi(CVRNENVptr env, CVRNLPptr lp, double *pi, const double *prepi, const double *x);
VRNAPI int VRNreadcopyannotations(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNSreadcopyannotations(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNLreadcopyannotations(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNreadcopybase(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNSreadcopybase(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNLreadcopybase(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNreadcopyparam(VRNENV env, const char *filename_str);
VRNAPI int VRNSreadcopyparam(VRNENV env, const char *filename_str);
VRNAPI int VRNLreadcopyparam(VRNENV env, const char *filename_str);
VRNAPI int VRNreadcopyprob(CVRNENVptr env, VRNLP lp, const char *filename_str, const char *filetype_str);
VRNAPI int VRNSreadcopyprob(CVRNENVptr env, VRNLP lp, const char *filename_str, const char *filetype_str);
VRNAPI int VRNLreadcopyprob(CVRNENVptr env, VRNLP lp, const char *filename_str, const char *filetype_str);
VRNAPI int VRNreadcopysol(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNSreadcopysol(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNLreadcopysol(CVRNENVptr env, VRNLP lp, const char *filename_str);
VRNAPI int VRNrefineconflict(CVRNENVptr env, VRNLP lp, int *confnumrows_p, int *confnumcols_p);
VRNAPI int VRNSrefineconflict(CVRNENVptr env, VRNLP lp, int *confnumrows_p, int *confnumcols_p);
VRNAPI int VRNLrefineconflict(CVRNENVptr env, VRNLP lp, int *confnumrows_p, int *confnumcols_p);
VRNAPI int VRNrefineconflictext(CVRNENVptr env, VRNLP lp, int grpcnt, int concnt, const double *grppref, const int *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNSrefineconflictext(CVRNENVptr env, VRNLP lp, int grpcnt, int concnt, const double *grppref, const int *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNLrefineconflictext(CVRNENVptr env, VRNLP lp, long long grpcnt, long long concnt, const double *grppref, const long long *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNrhssa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lower, double *upper);
VRNAPI int VRNSrhssa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lower, double *upper);
VRNAPI int VRNLrhssa(CVRNENVptr env, CVRNLPptr lp, int begin, int end, double *lower, double *upper);
VRNAPI int VRNrobustopt(CVRNENVptr env, VRNLP lp, VRNLP lblp, VRNLP ublp, double objchg, const double *maxchg);
VRNAPI int VRNSrobustopt(CVRNENVptr env, VRNLP lp, VRNLP lblp, VRNLP ublp, double objchg, const double *maxchg);
VRNAPI int VRNLrobustopt(CVRNENVptr env, VRNLP lp, VRNLP lblp, VRNLP ublp, double objchg, const double *maxchg);
VRNAPI int VRNsavwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSsavwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLsavwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNsetdblannotations(CVRNENVptr env, VRNLP lp, int idx, int objtype, int cnt, const int *indices, const double *values);
VRNAPI int VRNSsetdblannotations(CVRNENVptr env, VRNLP lp, int idx, int objtype, int cnt, const int *indices, const double *values);
VRNAPI int VRNLsetdblannotations(CVRNENVptr env, VRNLP lp, int idx, int objtype, int cnt, const int *indices, const double *values);
VRNAPI int VRNsetdblparam(VRNENV env, int whichparam, double newvalue);
VRNAPI int VRNSsetdblparam(VRNENV env, int whichparam, double newvalue);
VRNAPI int VRNLsetdblparam(VRNENV env, int whichparam, double newvalue);
VRNAPI int VRNsetdefaults(VRNENV env);
VRNAPI int VRNSsetdefaults(VRNENV env);
VRNAPI int VRNLsetdefaults(VRNENV env);
VRNAPI int VRNsetintparam(VRNENV env, int whichparam, VRNINT newvalue);
VRNAPI int VRNSsetintparam(VRNENV env, int whichparam, VRNINT newvalue);
VRNAPI int VRNLsetintparam(VRNENV env, int whichparam, VRNINT newvalue);
VRNAPI int VRNsetlogfilename(CVRNENVptr env, const char *filename, const char *mode);
VRNAPI int VRNSsetlogfilename(CVRNENVptr env, const char *filename, const char *mode);
VRNAPI int VRNLsetlogfilename(CVRNENVptr env, const char *filename, const char *mode);
VRNAPI int VRNsetlongannotations(CVRNENVptr env, VRNLP lp, int idx, int objtype, int cnt, const int *indices, const VRNLONG *values);
VRNAPI int VRNSsetlongannotations(CVRNENVptr env, VRNLP lp, int idx, int objtype, int cnt, const int *indices, const VRNLONG *values);
VRNAPI int VRNLsetlongannotations(CVRNENVptr env, VRNLP lp, int idx, int objtype, int cnt, const int *indices, const VRNLONG *values);
VRNAPI int VRNsetlongparam(VRNENV env, int whichparam, VRNLONG newvalue);
VRNAPI int VRNSsetlongparam(VRNENV env, int whichparam, VRNLONG newvalue);
VRNAPI int VRNLsetlongparam(VRNENV env, int whichparam, VRNLONG newvalue);
VRNAPI int VRNsetlpcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNSsetlpcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNLsetlpcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNsetnetcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNSsetnetcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNLsetnetcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNsetnumobjs(CVRNENVptr env, CVRNLPptr lp, int n);
VRNAPI int VRNSsetnumobjs(CVRNENVptr env, CVRNLPptr lp, int n);
VRNAPI int VRNLsetnumobjs(CVRNENVptr env, CVRNLPptr lp, int n);
VRNAPI int VRNsetphase2(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSsetphase2(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLsetphase2(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNsetprofcallbackfunc(VRNENV env, VRNPROFCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNSsetprofcallbackfunc(VRNENV env, VRNPROFCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNLsetprofcallbackfunc(VRNENV env, VRNPROFCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNsetstrparam(VRNENV env, int whichparam, const char *newvalue_str);
VRNAPI int VRNSsetstrparam(VRNENV env, int whichparam, const char *newvalue_str);
VRNAPI int VRNLsetstrparam(VRNENV env, int whichparam, const char *newvalue_str);
VRNAPI int VRNsetterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNSsetterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNLsetterminate(VRNENV env, volatile int *terminate_p);
VRNAPI int VRNsettuningcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNSsettuningcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNLsettuningcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNsiftopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSsiftopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLsiftopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *slack);
VRNAPI int VRNSslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *slack);
VRNAPI int VRNLslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *slack);
VRNAPI int VRNsolninfo(CVRNENVptr env, CVRNLPptr lp, int *solnmethod_p, int *solntype_p, int *pfeasind_p, int *dfeasind_p);
VRNAPI int VRNSsolninfo(CVRNENVptr env, CVRNLPptr lp, int *solnmethod_p, int *solntype_p, int *pfeasind_p, int *dfeasind_p);
VRNAPI int VRNLsolninfo(CVRNENVptr env, CVRNLPptr lp, int *solnmethod_p, int *solntype_p, int *pfeasind_p, int *dfeasind_p);
VRNAPI int VRNsolution(CVRNENVptr env, CVRNLPptr lp, int *lpstat_p, double *objval_p, double *x, double *pi, double *slack, double *dj);
VRNAPI int VRNSsolution(CVRNENVptr env, CVRNLPptr lp, int *lpstat_p, double *objval_p, double *x, double *pi, double *slack, double *dj);
VRNAPI int VRNLsolution(CVRNENVptr env, CVRNLPptr lp, int *lpstat_p, double *objval_p, double *x, double *pi, double *slack, double *dj);
VRNAPI int VRNsolwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSsolwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLsolwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNsolwritesolnpool(CVRNENVptr env, CVRNLPptr lp, int soln, const char *filename_str);
VRNAPI int VRNSsolwritesolnpool(CVRNENVptr env, CVRNLPptr lp, int soln, const char *filename_str);
VRNAPI int VRNLsolwritesolnpool(CVRNENVptr env, CVRNLPptr lp, int soln, const char *filename_str);
VRNAPI int VRNsolwritesolnpoolall(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSsolwritesolnpoolall(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLsolwritesolnpoolall(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNstrongbranch(CVRNENVptr env, VRNLP lp, const int *indices, int cnt, double *downobj, double *upobj, int itlim);
VRNAPI int VRNSstrongbranch(CVRNENVptr env, VRNLP lp, const int *indices, int cnt, double *downobj, double *upobj, long long itlim);
VRNAPI int VRNLstrongbranch(CVRNENVptr env, VRNLP lp, const int *indices, int cnt, double *downobj, double *upobj, long long itlim);
VRNAPI int VRNtightenbds(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNStightenbds(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNLtightenbds(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNtuneparam(VRNENV env, VRNLP lp, int intcnt, const int *intnum, const int *intval, int dblcnt, const int *dblnum, const double *dblval, int strcnt, const int *strnum, char **strval, int *tunestat_p);
VRNAPI int VRNStuneparam(VRNENV env, VRNLP lp, int intcnt, const int *intnum, const int *intval, int dblcnt, const int *dblnum, const double *dblval, int strcnt, const int *strnum, char **strval, int *tunestat_p);
VRNAPI int VRNLtuneparam(VRNENV env, VRNLP lp, int intcnt, const int *intnum, const int *intval, int dblcnt, const int *dblnum, const double *dblval, int strcnt, const int *strnum, char **strval, int *tunestat_p);
VRNAPI int VRNtuneparamprobset(VRNENV env, int filecnt, char **filename, char **filetype, int intcnt, const int *intnum, const int *intval, int dblcnt, const int *dblnum, const double *dblval, int strcnt, const int *strnum, char **strval, int *tunestat_p);
VRNAPI int VRNStuneparamprobset(VRNENV env, int filecnt, char **filename, char **filetype, int intcnt, const int *intnum, const int *intval, int dblcnt, const int *dblnum, const double *dblval, int strcnt, const int *strnum, char **strval, int *tunestat_p);
VRNAPI int VRNLtuneparamprobset(VRNENV env, int filecnt, char **filename, char **filetype, int intcnt, const int *intnum, const int *intval, int dblcnt, const int *dblnum, const double *dblval, int strcnt, const int *strnum, char **strval, int *tunestat_p);
VRNAPI int VRNuncrushform(CVRNENVptr env, CVRNLPptr lp, int plen, const int *pind, const double *pval, int *len_p, double *offset_p, int *ind, double *val);
VRNAPI int VRNSuncrushform(CVRNENVptr env, CVRNLPptr lp, int plen, const int *pind, const double *pval, int *len_p, double *offset_p, int *ind, double *val);
VRNAPI int VRNLuncrushform(CVRNENVptr env, CVRNLPptr lp, int plen, const int *pind, const double *pval, int *len_p, double *offset_p, int *ind, double *val);
VRNAPI int VRNuncrushpi(CVRNENVptr env, CVRNLPptr lp, double *pi, const double *prepi);
VRNAPI int VRNSuncrushpi(CVRNENVptr env, CVRNLPptr lp, double *pi, const double *prepi);
VRNAPI int VRNLuncrushpi(CVRNENVptr env, CVRNLPptr lp, double *pi, const double *prepi);
VRNAPI int VRNuncrushx(CVRNENVptr env, CVRNLPptr lp, double *x, const double *prex);
VRNAPI int VRNSuncrushx(CVRNENVptr env, CVRNLPptr lp, double *x, const double *prex);
VRNAPI int VRNLuncrushx(CVRNENVptr env, CVRNLPptr lp, double *x, const double *prex);
VRNAPI int VRNunscaleprob(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSunscaleprob(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLunscaleprob(CVRNENVptr env, VRNLP lp);
VRNAPI const char *VRNversion(CVRNENVptr env);
VRNAPI const char *VRNSversion(CVRNENVptr env);
VRNAPI const char *VRNLversion(CVRNENVptr env);
VRNAPI int VRNversionnumber(CVRNENVptr env, int *version_p);
VRNAPI int VRNSversionnumber(CVRNENVptr env, int *version_p);
VRNAPI int VRNLversionnumber(CVRNENVptr env, int *version_p);
VRNAPI int VRNwriteannotations(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSwriteannotations(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLwriteannotations(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNwritebendersannotation(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNSwritebendersannotation(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNLwritebendersannotation(CVRNENVptr env, CVRNLPptr lp, const char *filename_str);
VRNAPI int VRNwriteparam(CVRNENVptr env, const char *filename_str);
VRNAPI int VRNSwriteparam(CVRNENVptr env, const char *filename_str);
VRNAPI int VRNLwriteparam(CVRNENVptr env, const char *filename_str);
VRNAPI int VRNwriteprob(CVRNENVptr env, CVRNLPptr lp, const char *filename_str, const char *filetype_str);
VRNAPI int VRNSwriteprob(CVRNENVptr env, CVRNLPptr lp, const char *filename_str, const char *filetype_str);
VRNAPI int VRNLwriteprob(CVRNENVptr env, CVRNLPptr lp, const char *filename_str, const char *filetype_str);

/* Sub-table 3: handles functions. */
VRNAPI int VRNloadLPhandle(CVRNENVptr env, VRNDESERIALIZERptr deser, VRNLP *lp_p);
VRNAPI int VRNSloadLPhandle(CVRNENVptr env, VRNDESERIALIZERptr deser, VRNLP *lp_p);
VRNAPI int VRNLloadLPhandle(CVRNENVptr env, VRNDESERIALIZERptr deser, VRNLP *lp_p);
VRNAPI int VRNloadNEThandle(CVRNENVptr env, VRNDESERIALIZERptr deser, VRNNET *net_p);
VRNAPI int VRNSloadNEThandle(CVRNENVptr env, VRNDESERIALIZERptr deser, VRNNET *net_p);
VRNAPI int VRNLloadNEThandle(CVRNENVptr env, VRNDESERIALIZERptr deser, VRNNET *net_p);
VRNAPI int VRNstoreLPhandle(CVRNENVptr env, VRNSERIALIZERptr ser, CVRNLPptr lp);
VRNAPI int VRNSstoreLPhandle(CVRNENVptr env, VRNSERIALIZERptr ser, CVRNLPptr lp);
VRNAPI int VRNLstoreLPhandle(CVRNENVptr env, VRNSERIALIZERptr ser, CVRNLPptr lp);
VRNAPI int VRNstoreNEThandle(CVRNENVptr env, VRNSERIALIZERptr ser, CVRNNETptr net);
VRNAPI int VRNSstoreNEThandle(CVRNENVptr env, VRNSERIALIZERptr ser, CVRNNETptr net);
VRNAPI int VRNLstoreNEThandle(CVRNENVptr env, VRNSERIALIZERptr ser, CVRNNETptr net);

/* Sub-table 4: indicator functions. */
VRNAPI int VRNaddindconstr(CVRNENVptr env, VRNLP lp, int indvar, int complemented, int nzcnt, double rhs, int sense, const int *linind, const double *linval, const char *indname);
VRNAPI int VRNSaddindconstr(CVRNENVptr env, VRNLP lp, int indvar, int complemented, int nzcnt, double rhs, int sense, const int *linind, const double *linval, const char *indname);
VRNAPI int VRNLaddindconstr(CVRNENVptr env, VRNLP lp, int indvar, int complemented, int nzcnt, double rhs, int sense, const int *linind, const double *linval, const char *indname);

/* Sub-table 5: mip functions. */
VRNAPI int VRNaddindconstraints(CVRNENVptr env, VRNLP lp, int indcnt, const int *type, const int *indvar, const int *complemented, int nzcnt, const double *rhs, const char *sense, const int *linbeg, const int *linind, const double *linval, char **indname);
VRNAPI int VRNSaddindconstraints(CVRNENVptr env, VRNLP lp, int indcnt, const int *type, const int *indvar, const int *complemented, int nzcnt, const double *rhs, const char *sense, const int *linbeg, const int *linind, const double *linval, char **indname);
VRNAPI int VRNLaddindconstraints(CVRNENVptr env, VRNLP lp, int indcnt, const int *type, const int *indvar, const int *complemented, long long nzcnt, const double *rhs, const char *sense, const long long *linbeg, const int *linind, const double *linval, char **indname);
VRNAPI int VRNaddlazyconstraints(CVRNENVptr env, VRNLP lp, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNSaddlazyconstraints(CVRNENVptr env, VRNLP lp, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNLaddlazyconstraints(CVRNENVptr env, VRNLP lp, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNaddmipstarts(CVRNENVptr env, VRNLP lp, int mcnt, int nzcnt, const int *beg, const int *varindices, const double *values, const int *effortlevel, char **mipstartname);
VRNAPI int VRNSaddmipstarts(CVRNENVptr env, VRNLP lp, int mcnt, int nzcnt, const int *beg, const int *varindices, const double *values, const int *effortlevel, char **mipstartname);
VRNAPI int VRNLaddmipstarts(CVRNENVptr env, VRNLP lp, int mcnt, long long nzcnt, const long long *beg, const int *varindices, const double *values, const int *effortlevel, char **mipstartname);
VRNAPI int VRNaddsolnpooldivfilter(CVRNENVptr env, VRNLP lp, double lower_cutoff, double upper_cutoff, int nzcnt, const int *ind, const double *weight, const double *refval, const char *lname);
VRNAPI int VRNSaddsolnpooldivfilter(CVRNENVptr env, VRNLP lp, double lower_cutoff, double upper_cutoff, int nzcnt, const int *ind, const double *weight, const double *refval, const char *lname);
VRNAPI int VRNLaddsolnpooldivfilter(CVRNENVptr env, VRNLP lp, double lower_cutoff, double upper_cutoff, int nzcnt, const int *ind, const double *weight, const double *refval, const char *lname);
VRNAPI int VRNaddsolnpoolrngfilter(CVRNENVptr env, VRNLP lp, double lb, double ub, int nzcnt, const int *ind, const double *val, const char *lname);
VRNAPI int VRNSaddsolnpoolrngfilter(CVRNENVptr env, VRNLP lp, double lb, double ub, int nzcnt, const int *ind, const double *val, const char *lname);
VRNAPI int VRNLaddsolnpoolrngfilter(CVRNENVptr env, VRNLP lp, double lb, double ub, int nzcnt, const int *ind, const double *val, const char *lname);
VRNAPI int VRNaddsos(CVRNENVptr env, VRNLP lp, int numsos, int numsosnz, const char *sostype, const int *sosbeg, const int *sosind, const double *soswt, char **sosname);
VRNAPI int VRNSaddsos(CVRNENVptr env, VRNLP lp, int numsos, int numsosnz, const char *sostype, const int *sosbeg, const int *sosind, const double *soswt, char **sosname);
VRNAPI int VRNLaddsos(CVRNENVptr env, VRNLP lp, int numsos, long long numsosnz, const char *sostype, const long long *sosbeg, const int *sosind, const double *soswt, char **sosname);
VRNAPI int VRNaddusercuts(CVRNENVptr env, VRNLP lp, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNSaddusercuts(CVRNENVptr env, VRNLP lp, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNLaddusercuts(CVRNENVptr env, VRNLP lp, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval, char **rowname);
VRNAPI int VRNbendersopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSbendersopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLbendersopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNbranchcallbackbranchasVARNO(CVRNENVptr env, void *cbdata, int wherefrom, int num, void *userhandle, int *seqnum_p);
VRNAPI int VRNSbranchcallbackbranchasVARNO(CVRNENVptr env, void *cbdata, int wherefrom, int num, void *userhandle, long long *seqnum_p);
VRNAPI int VRNLbranchcallbackbranchasVARNO(CVRNENVptr env, void *cbdata, int wherefrom, int num, void *userhandle, long long *seqnum_p);
VRNAPI int VRNbranchcallbackbranchbds(CVRNENVptr env, void *cbdata, int wherefrom, int cnt, const int *indices, const char *lu, const double *bd, double nodeest, void *userhandle, int *seqnum_p);
VRNAPI int VRNSbranchcallbackbranchbds(CVRNENVptr env, void *cbdata, int wherefrom, int cnt, const int *indices, const char *lu, const double *bd, double nodeest, void *userhandle, long long *seqnum_p);
VRNAPI int VRNLbranchcallbackbranchbds(CVRNENVptr env, void *cbdata, int wherefrom, int cnt, const int *indices, const char *lu, const double *bd, double nodeest, void *userhandle, long long *seqnum_p);
VRNAPI int VRNbranchcallbackbranchconstraints(CVRNENVptr env, void *cbdata, int wherefrom, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, void *userhandle, int *seqnum_p);
VRNAPI int VRNSbranchcallbackbranchconstraints(CVRNENVptr env, void *cbdata, int wherefrom, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, void *userhandle, long long *seqnum_p);
VRNAPI int VRNLbranchcallbackbranchconstraints(CVRNENVptr env, void *cbdata, int wherefrom, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, void *userhandle, long long *seqnum_p);
VRNAPI int VRNbranchcallbackbranchgeneral(CVRNENVptr env, void *cbdata, int wherefrom, int varcnt, const int *varind, const char *varlu, const double *varbd, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, void *userhandle, int *seqnum_p);
VRNAPI int VRNSbranchcallbackbranchgeneral(CVRNENVptr env, void *cbdata, int wherefrom, int varcnt, const int *varind, const char *varlu, const double *varbd, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, void *userhandle, long long *seqnum_p);
VRNAPI int VRNLbranchcallbackbranchgeneral(CVRNENVptr env, void *cbdata, int wherefrom, int varcnt, const int *varind, const char *varlu, const double *varbd, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, void *userhandle, long long *seqnum_p);
VRNAPI int VRNcallbacksetnodeuserhandle(CVRNENVptr env, void *cbdata, int wherefrom, int nodeindex, void *userhandle, void **olduserhandle_p);
VRNAPI int VRNScallbacksetnodeuserhandle(CVRNENVptr env, void *cbdata, int wherefrom, long long nodeindex, void *userhandle, void **olduserhandle_p);
VRNAPI int VRNLcallbacksetnodeuserhandle(CVRNENVptr env, void *cbdata, int wherefrom, long long nodeindex, void *userhandle, void **olduserhandle_p);
VRNAPI int VRNcallbacksetuserhandle(CVRNENVptr env, void *cbdata, int wherefrom, void *userhandle, void **olduserhandle_p);
VRNAPI int VRNScallbacksetuserhandle(CVRNENVptr env, void *cbdata, int wherefrom, void *userhandle, void **olduserhandle_p);
VRNAPI int VRNLcallbacksetuserhandle(CVRNENVptr env, void *cbdata, int wherefrom, void *userhandle, void **olduserhandle_p);
VRNAPI int VRNchgctype(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *xctype);
VRNAPI int VRNSchgctype(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *xctype);
VRNAPI int VRNLchgctype(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const char *xctype);
VRNAPI int VRNchgmipstarts(CVRNENVptr env, VRNLP lp, int mcnt, const int *mipstartindices, int nzcnt, const int *beg, const int *varindices, const double *values, const int *effortlevel);
VRNAPI int VRNSchgmipstarts(CVRNENVptr env, VRNLP lp, int mcnt, const int *mipstartindices, int nzcnt, const int *beg, const int *varindices, const double *values, const int *effortlevel);
VRNAPI int VRNLchgmipstarts(CVRNENVptr env, VRNLP lp, int mcnt, const int *mipstartindices, long long nzcnt, const long long *beg, const int *varindices, const double *values, const int *effortlevel);
VRNAPI int VRNcopyctype(CVRNENVptr env, VRNLP lp, const char *xctype);
VRNAPI int VRNScopyctype(CVRNENVptr env, VRNLP lp, const char *xctype);
VRNAPI int VRNLcopyctype(CVRNENVptr env, VRNLP lp, const char *xctype);
VRNAPI int VRNcopyorder(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const int *priority, const int *direction);
VRNAPI int VRNScopyorder(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const int *priority, const int *direction);
VRNAPI int VRNLcopyorder(CVRNENVptr env, VRNLP lp, int cnt, const int *indices, const int *priority, const int *direction);
VRNAPI int VRNcopysos(CVRNENVptr env, VRNLP lp, int numsos, int numsosnz, const char *sostype, const int *sosbeg, const int *sosind, const double *soswt, char **sosname);
VRNAPI int VRNScopysos(CVRNENVptr env, VRNLP lp, int numsos, int numsosnz, const char *sostype, const int *sosbeg, const int *sosind, const double *soswt, char **sosname);
VRNAPI int VRNLcopysos(CVRNENVptr env, VRNLP lp, int numsos, long long numsosnz, const char *sostype, const long long *sosbeg, const int *sosind, const double *soswt, char **sosname);
VRNAPI int VRNcutcallbackadd(CVRNENVptr env, void *cbdata, int wherefrom, int nzcnt, double rhs, int sense, const int *cutind, const double *cutval, int purgeable);
VRNAPI int VRNScutcallbackadd(CVRNENVptr env, void *cbdata, int wherefrom, int nzcnt, double rhs, int sense, const int *cutind, const double *cutval, int purgeable);
VRNAPI int VRNLcutcallbackadd(CVRNENVptr env, void *cbdata, int wherefrom, int nzcnt, double rhs, int sense, const int *cutind, const double *cutval, int purgeable);
VRNAPI int VRNcutcallbackaddlocal(CVRNENVptr env, void *cbdata, int wherefrom, int nzcnt, double rhs, int sense, const int *cutind, const double *cutval);
VRNAPI int VRNScutcallbackaddlocal(CVRNENVptr env, void *cbdata, int wherefrom, int nzcnt, double rhs, int sense, const int *cutind, const double *cutval);
VRNAPI int VRNLcutcallbackaddlocal(CVRNENVptr env, void *cbdata, int wherefrom, int nzcnt, double rhs, int sense, const int *cutind, const double *cutval);
VRNAPI int VRNdelindconstrs(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelindconstrs(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelindconstrs(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdelmipstarts(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelmipstarts(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelmipstarts(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdelsetmipstarts(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNSdelsetmipstarts(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNLdelsetmipstarts(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNdelsetsolnpoolfilters(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNSdelsetsolnpoolfilters(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNLdelsetsolnpoolfilters(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNdelsetsolnpoolsolns(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNSdelsetsolnpoolsolns(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNLdelsetsolnpoolsolns(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNdelsetsos(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNSdelsetsos(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNLdelsetsos(CVRNENVptr env, VRNLP lp, int *delstat);
VRNAPI int VRNdelsolnpoolfilters(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelsolnpoolfilters(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelsolnpoolfilters(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdelsolnpoolsolns(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelsolnpoolsolns(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelsolnpoolsolns(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNdelsos(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelsos(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelsos(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNfltwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename);
VRNAPI int VRNSfltwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename);
VRNAPI int VRNLfltwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename);
VRNAPI int VRNfreelazyconstraints(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSfreelazyconstraints(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLfreelazyconstraints(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNfreeusercuts(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSfreeusercuts(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLfreeusercuts(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNgetbestobjval(CVRNENVptr env, CVRNLPptr lp, double *objval_p);
VRNAPI int VRNSgetbestobjval(CVRNENVptr env, CVRNLPptr lp, double *objval_p);
VRNAPI int VRNLgetbestobjval(CVRNENVptr env, CVRNLPptr lp, double *objval_p);
VRNAPI int VRNgetbranchcallbackfunc(CVRNENVptr env, VRNBRANCHCALLBACKFUNC *branchcallback_p, void **cbhandle_p);
VRNAPI int VRNSgetbranchcallbackfunc(CVRNENVptr env, VRNBRANCHCALLBACKFUNC *branchcallback_p, void **cbhandle_p);
VRNAPI int VRNLgetbranchcallbackfunc(CVRNENVptr env, VRNBRANCHCALLBACKFUNC *branchcallback_p, void **cbhandle_p);
VRNAPI int VRNgetbranchnosolncallbackfunc(CVRNENVptr env, VRNBRANCHCALLBACKFUNC *branchnosolncallback_p, void **cbhandle_p);
VRNAPI int VRNSgetbranchnosolncallbackfunc(CVRNENVptr env, VRNBRANCHCALLBACKFUNC *branchnosolncallback_p, void **cbhandle_p);
VRNAPI int VRNLgetbranchnosolncallbackfunc(CVRNENVptr env, VRNBRANCHCALLBACKFUNC *branchnosolncallback_p, void **cbhandle_p);
VRNAPI int VRNgetcallbackbranchconstraints(CVRNENVptr env, void *cbdata, int wherefrom, int which, int *rowcnt_p, int *nzcnt_p, double *rhs, char *sense, int *rmatbeg, int *rmatind, double *rmatval, int rmatspace, int *surplus_p);
VRNAPI int VRNSgetcallbackbranchconstraints(CVRNENVptr env, void *cbdata, int wherefrom, int which, int *rowcnt_p, int *nzcnt_p, double *rhs, char *sense, int *rmatbeg, int *rmatind, double *rmatval, int rmatspace, int *surplus_p);
VRNAPI int VRNLgetcallbackbranchconstraints(CVRNENVptr env, void *cbdata, int wherefrom, int which, int *rowcnt_p, long long *nzcnt_p, double *rhs, char *sense, long long *rmatbeg, int *rmatind, double *rmatval, long long rmatspace, long long *surplus_p);
VRNAPI int VRNgetcallbackctype(CVRNENVptr env, void *cbdata, int wherefrom, char *xctype, int begin, int end);
VRNAPI int VRNSgetcallbackctype(CVRNENVptr env, void *cbdata, int wherefrom, char *xctype, int begin, int end);
VRNAPI int VRNLgetcallbackctype(CVRNENVptr env, void *cbdata, int wherefrom, char *xctype, int begin, int end);
VRNAPI int VRNgetcallbackgloballb(CVRNENVptr env, void *cbdata, int wherefrom, double *lb, int begin, int end);
VRNAPI int VRNSgetcallbackgloballb(CVRNENVptr env, void *cbdata, int wherefrom, double *lb, int begin, int end);
VRNAPI int VRNLgetcallbackgloballb(CVRNENVptr env, void *cbdata, int wherefrom, double *lb, int begin, int end);
VRNAPI int VRNgetcallbackglobalub(CVRNENVptr env, void *cbdata, int wherefrom, double *ub, int begin, int end);
VRNAPI int VRNSgetcallbackglobalub(CVRNENVptr env, void *cbdata, int wherefrom, double *ub, int begin, int end);
VRNAPI int VRNLgetcallbackglobalub(CVRNENVptr env, void *cbdata, int wherefrom, double *ub, int begin, int end);
VRNAPI int VRNgetcallbackincumbent(CVRNENVptr env, void *cbdata, int wherefrom, double *x, int begin, int end);
VRNAPI int VRNSgetcallbackincumbent(CVRNENVptr env, void *cbdata, int wherefrom, double *x, int begin, int end);
VRNAPI int VRNLgetcallbackincumbent(CVRNENVptr env, void *cbdata, int wherefrom, double *x, int begin, int end);
VRNAPI int VRNgetcallbackindicatorinfo(CVRNENVptr env, void *cbdata, int wherefrom, int iindex, int whichinfo, void *result_p);
VRNAPI int VRNSgetcallbackindicatorinfo(CVRNENVptr env, void *cbdata, int wherefrom, int iindex, int whichinfo, void *result_p);
VRNAPI int VRNLgetcallbackindicatorinfo(CVRNENVptr env, void *cbdata, int wherefrom, int iindex, int whichinfo, void *result_p);
VRNAPI int VRNgetcallbacklp(CVRNENVptr env, void *cbdata, int wherefrom, CVRNLPptr *lp_p);
VRNAPI int VRNSgetcallbacklp(CVRNENVptr env, void *cbdata, int wherefrom, CVRNLPptr *lp_p);
VRNAPI int VRNLgetcallbacklp(CVRNENVptr env, void *cbdata, int wherefrom, CVRNLPptr *lp_p);
VRNAPI int VRNgetcallbacknodeinfo(CVRNENVptr env, void *cbdata, int wherefrom, int nodeindex, int whichinfo, void *result_p);
VRNAPI int VRNSgetcallbacknodeinfo(CVRNENVptr env, void *cbdata, int wherefrom, long long nodeindex, int whichinfo, void *result_p);
VRNAPI int VRNLgetcallbacknodeinfo(CVRNENVptr env, void *cbdata, int wherefrom, long long nodeindex, int whichinfo, void *result_p);
VRNAPI int VRNgetcallbacknodeintfeas(CVRNENVptr env, void *cbdata, int wherefrom, int *feas, int begin, int end);
VRNAPI int VRNSgetcallbacknodeintfeas(CVRNENVptr env, void *cbdata, int wherefrom, int *feas, int begin, int end);
VRNAPI int VRNLgetcallbacknodeintfeas(CVRNENVptr env, void *cbdata, int wherefrom, int *feas, int begin, int end);
VRNAPI int VRNgetcallbacknodelb(CVRNENVptr env, void *cbdata, int wherefrom, double *lb, int begin, int end);
VRNAPI int VRNSgetcallbacknodelb(CVRNENVptr env, void *cbdata, int wherefrom, double *lb, int begin, int end);
VRNAPI int VRNLgetcallbacknodelb(CVRNENVptr env, void *cbdata, int wherefrom, double *lb, int begin, int end);
VRNAPI int VRNgetcallbacknodelp(CVRNENVptr env, void *cbdata, int wherefrom, VRNLP *nodelp_p);
VRNAPI int VRNSgetcallbacknodelp(CVRNENVptr env, void *cbdata, int wherefrom, VRNLP *nodelp_p);
VRNAPI int VRNLgetcallbacknodelp(CVRNENVptr env, void *cbdata, int wherefrom, VRNLP *nodelp_p);
VRNAPI int VRNgetcallbacknodeobjval(CVRNENVptr env, void *cbdata, int wherefrom, double *objval_p);
VRNAPI int VRNSgetcallbacknodeobjval(CVRNENVptr env, void *cbdata, int wherefrom, double *objval_p);
VRNAPI int VRNLgetcallbacknodeobjval(CVRNENVptr env, void *cbdata, int wherefrom, double *objval_p);
VRNAPI int VRNgetcallbacknodestat(CVRNENVptr env, void *cbdata, int wherefrom, int *nodestat_p);
VRNAPI int VRNSgetcallbacknodestat(CVRNENVptr env, void *cbdata, int wherefrom, int *nodestat_p);
VRNAPI int VRNLgetcallbacknodestat(CVRNENVptr env, void *cbdata, int wherefrom, int *nodestat_p);
VRNAPI int VRNgetcallbacknodeub(CVRNENVptr env, void *cbdata, int wherefrom, double *ub, int begin, int end);
VRNAPI int VRNSgetcallbacknodeub(CVRNENVptr env, void *cbdata, int wherefrom, double *ub, int begin, int end);
VRNAPI int VRNLgetcallbacknodeub(CVRNENVptr env, void *cbdata, int wherefrom, double *ub, int begin, int end);
VRNAPI int VRNgetcallbacknodex(CVRNENVptr env, void *cbdata, int wherefrom, double *x, int begin, int end);
VRNAPI int VRNSgetcallbacknodex(CVRNENVptr env, void *cbdata, int wherefrom, double *x, int begin, int end);
VRNAPI int VRNLgetcallbacknodex(CVRNENVptr env, void *cbdata, int wherefrom, double *x, int begin, int end);
VRNAPI int VRNgetcallbackorder(CVRNENVptr env, void *cbdata, int wherefrom, int *priority, int *direction, int begin, int end);
VRNAPI int VRNSgetcallbackorder(CVRNENVptr env, void *cbdata, int wherefrom, int *priority, int *direction, int begin, int end);
VRNAPI int VRNLgetcallbackorder(CVRNENVptr env, void *cbdata, int wherefrom, int *priority, int *direction, int begin, int end);
VRNAPI int VRNgetcallbackpseudocosts(CVRNENVptr env, void *cbdata, int wherefrom, double *uppc, double *downpc, int begin, int end);
VRNAPI int VRNSgetcallbackpseudocosts(CVRNENVptr env, void *cbdata, int wherefrom, double *uppc, double *downpc, int begin, int end);
VRNAPI int VRNLgetcallbackpseudocosts(CVRNENVptr env, void *cbdata, int wherefrom, double *uppc, double *downpc, int begin, int end);
VRNAPI int VRNgetcallbackseqinfo(CVRNENVptr env, void *cbdata, int wherefrom, int seqid, int whichinfo, void *result_p);
VRNAPI int VRNSgetcallbackseqinfo(CVRNENVptr env, void *cbdata, int wherefrom, long long seqid, int whichinfo, void *result_p);
VRNAPI int VRNLgetcallbackseqinfo(CVRNENVptr env, void *cbdata, int wherefrom, long long seqid, int whichinfo, void *result_p);
VRNAPI int VRNgetcallbacksosinfo(CVRNENVptr env, void *cbdata, int wherefrom, int sosindex, int member, int whichinfo, void *result_p);
VRNAPI int VRNSgetcallbacksosinfo(CVRNENVptr env, void *cbdata, int wherefrom, int sosindex, int member, int whichinfo, void *result_p);
VRNAPI int VRNLgetcallbacksosinfo(CVRNENVptr env, void *cbdata, int wherefrom, int sosindex, int member, int whichinfo, void *result_p);
VRNAPI int VRNgetctype(CVRNENVptr env, CVRNLPptr lp, char *xctype, int begin, int end);
VRNAPI int VRNSgetctype(CVRNENVptr env, CVRNLPptr lp, char *xctype, int begin, int end);
VRNAPI int VRNLgetctype(CVRNENVptr env, CVRNLPptr lp, char *xctype, int begin, int end);
VRNAPI int VRNgetcutoff(CVRNENVptr env, CVRNLPptr lp, double *cutoff_p);
VRNAPI int VRNSgetcutoff(CVRNENVptr env, CVRNLPptr lp, double *cutoff_p);
VRNAPI int VRNLgetcutoff(CVRNENVptr env, CVRNLPptr lp, double *cutoff_p);
VRNAPI int VRNgetdeletenodecallbackfunc(CVRNENVptr env, VRNDELETENODECALLBACKFUNC *deletecallback_p, void **cbhandle_p);
VRNAPI int VRNSgetdeletenodecallbackfunc(CVRNENVptr env, VRNSDELETENODECALLBACKFUNC *deletecallback_p, void **cbhandle_p);
VRNAPI int VRNLgetdeletenodecallbackfunc(CVRNENVptr env, VRNLDELETENODECALLBACKFUNC *deletecallback_p, void **cbhandle_p);
VRNAPI int VRNgetheuristiccallbackfunc(CVRNENVptr env, VRNHEURISTICCALLBACKFUNC *heuristiccallback_p, void **cbhandle_p);
VRNAPI int VRNSgetheuristiccallbackfunc(CVRNENVptr env, VRNHEURISTICCALLBACKFUNC *heuristiccallback_p, void **cbhandle_p);
VRNAPI int VRNLgetheuristiccallbackfunc(CVRNENVptr env, VRNHEURISTICCALLBACKFUNC *heuristiccallback_p, void **cbhandle_p);
VRNAPI int VRNgetincumbentcallbackfunc(CVRNENVptr env, VRNINCUMBENTCALLBACKFUNC *incumbentcallback_p, void **cbhandle_p);
VRNAPI int VRNSgetincumbentcallbackfunc(CVRNENVptr env, VRNINCUMBENTCALLBACKFUNC *incumbentcallback_p, void **cbhandle_p);
VRNAPI int VRNLgetincumbentcallbackfunc(CVRNENVptr env, VRNINCUMBENTCALLBACKFUNC *incumbentcallback_p, void **cbhandle_p);
VRNAPI int VRNgetindconstr(CVRNENVptr env, CVRNLPptr lp, int *indvar_p, int *complemented_p, int *nzcnt_p, double *rhs_p, char *sense_p, int *linind, double *linval, int space, int *surplus_p, int which);
VRNAPI int VRNSgetindconstr(CVRNENVptr env, CVRNLPptr lp, int *indvar_p, int *complemented_p, int *nzcnt_p, double *rhs_p, char *sense_p, int *linind, double *linval, int space, int *surplus_p, int which);
VRNAPI int VRNLgetindconstr(CVRNENVptr env, CVRNLPptr lp, int *indvar_p, int *complemented_p, int *nzcnt_p, double *rhs_p, char *sense_p, int *linind, double *linval, int space, int *surplus_p, int which);
VRNAPI int VRNgetindconstraints(CVRNENVptr env, CVRNLPptr lp, int *type, int *indvar, int *complemented, int *nzcnt_p, double *rhs, char *sense, int *linbeg, int *linind, double *linval, int linspace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetindconstraints(CVRNENVptr env, CVRNLPptr lp, int *type, int *indvar, int *complemented, int *nzcnt_p, double *rhs, char *sense, int *linbeg, int *linind, double *linval, int linspace, int *surplus_p, int begin, int end);
VRNAPI int VRNLgetindconstraints(CVRNENVptr env, CVRNLPptr lp, int *type, int *indvar, int *complemented, long long *nzcnt_p, double *rhs, char *sense, long long *linbeg, int *linind, double *linval, long long linspace, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetindconstrindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNSgetindconstrindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNLgetindconstrindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNgetindconstrinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNSgetindconstrinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNLgetindconstrinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNgetindconstrname(CVRNENVptr env, CVRNLPptr lp, char *buf, int bufspace, int *surplus_p, int which);
VRNAPI int VRNSgetindconstrname(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNLgetindconstrname(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNgetindconstrslack(CVRNENVptr env, CVRNLPptr lp, double *indslack, int begin, int end);
VRNAPI int VRNSgetindconstrslack(CVRNENVptr env, CVRNLPptr lp, double *indslack, int begin, int end);
VRNAPI int VRNLgetindconstrslack(CVRNENVptr env, CVRNLPptr lp, double *indslack, int begin, int end);
VRNAPI int VRNgetinfocallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNSgetinfocallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNLgetinfocallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNgetlazyconstraintcallbackfunc(CVRNENVptr env, VRNCUTCALLBACKFUNC *lazyconcallback_p, void **cbhandle_p);
VRNAPI int VRNSgetlazyconstraintcallbackfunc(CVRNENVptr env, VRNCUTCALLBACKFUNC *lazyconcallback_p, void **cbhandle_p);
VRNAPI int VRNLgetlazyconstraintcallbackfunc(CVRNENVptr env, VRNCUTCALLBACKFUNC *lazyconcallback_p, void **cbhandle_p);
VRNAPI int VRNgetmipcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNSgetmipcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNLgetmipcallbackfunc(CVRNENVptr env, VRNCALLBACKFUNC *callback_p, void **cbhandle_p);
VRNAPI int VRNgetmipitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetmipitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetmipitcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetmiprelgap(CVRNENVptr env, CVRNLPptr lp, double *gap_p);
VRNAPI int VRNSgetmiprelgap(CVRNENVptr env, CVRNLPptr lp, double *gap_p);
VRNAPI int VRNLgetmiprelgap(CVRNENVptr env, CVRNLPptr lp, double *gap_p);
VRNAPI int VRNgetmipstartindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNSgetmipstartindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNLgetmipstartindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNgetmipstartname(CVRNENVptr env, CVRNLPptr lp, char **name, char *store, int storesz, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetmipstartname(CVRNENVptr env, CVRNLPptr lp, char **name, char *store, long long storesz, long long *surplus_p, int begin, int end);
VRNAPI int VRNLgetmipstartname(CVRNENVptr env, CVRNLPptr lp, char **name, char *store, long long storesz, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetmipstarts(CVRNENVptr env, CVRNLPptr lp, int *nzcnt_p, int *beg, int *varindices, double *values, int *effortlevel, int startspace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetmipstarts(CVRNENVptr env, CVRNLPptr lp, int *nzcnt_p, int *beg, int *varindices, double *values, int *effortlevel, int startspace, int *surplus_p, int begin, int end);
VRNAPI int VRNLgetmipstarts(CVRNENVptr env, CVRNLPptr lp, long long *nzcnt_p, long long *beg, int *varindices, double *values, int *effortlevel, long long startspace, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetnodecallbackfunc(CVRNENVptr env, VRNNODECALLBACKFUNC *nodecallback_p, void **cbhandle_p);
VRNAPI int VRNSgetnodecallbackfunc(CVRNENVptr env, VRNSNODECALLBACKFUNC *nodecallback_p, void **cbhandle_p);
VRNAPI int VRNLgetnodecallbackfunc(CVRNENVptr env, VRNLNODECALLBACKFUNC *nodecallback_p, void **cbhandle_p);
VRNAPI int VRNgetnodecnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetnodecnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetnodecnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnodeint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetnodeint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetnodeint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnodeleftcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNSgetnodeleftcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetnodeleftcnt(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumbin(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumbin(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumbin(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumcuts(CVRNENVptr env, CVRNLPptr lp, int cuttype, int *num_p);
VRNAPI int VRNSgetnumcuts(CVRNENVptr env, CVRNLPptr lp, int cuttype, int *num_p);
VRNAPI int VRNLgetnumcuts(CVRNENVptr env, CVRNLPptr lp, int cuttype, int *num_p);
VRNAPI int VRNgetnumindconstrs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumindconstrs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumindconstrs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumlazyconstraints(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumlazyconstraints(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumlazyconstraints(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnummipstarts(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnummipstarts(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnummipstarts(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumsemicont(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumsemicont(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumsemicont(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumsemiint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumsemiint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumsemiint(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumsos(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumsos(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumsos(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumusercuts(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumusercuts(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumusercuts(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetorder(CVRNENVptr env, CVRNLPptr lp, int *cnt_p, int *indices, int *priority, int *direction, int ordspace, int *surplus_p);
VRNAPI int VRNSgetorder(CVRNENVptr env, CVRNLPptr lp, int *cnt_p, int *indices, int *priority, int *direction, int ordspace, int *surplus_p);
VRNAPI int VRNLgetorder(CVRNENVptr env, CVRNLPptr lp, int *cnt_p, int *indices, int *priority, int *direction, int ordspace, int *surplus_p);
VRNAPI int VRNgetsolnpooldivfilter(CVRNENVptr env, CVRNLPptr lp, double *lower_cutoff_p, double *upper_cutoff_p, int *nzcnt_p, int *ind, double *weight, double *refval, int space, int *surplus_p, int which);
VRNAPI int VRNSgetsolnpooldivfilter(CVRNENVptr env, CVRNLPptr lp, double *lower_cutoff_p, double *upper_cutoff_p, int *nzcnt_p, int *ind, double *weight, double *refval, int space, int *surplus_p, int which);
VRNAPI int VRNLgetsolnpooldivfilter(CVRNENVptr env, CVRNLPptr lp, double *lower_cutoff_p, double *upper_cutoff_p, int *nzcnt_p, int *ind, double *weight, double *refval, int space, int *surplus_p, int which);
VRNAPI int VRNgetsolnpoolfilterindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNSgetsolnpoolfilterindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNLgetsolnpoolfilterindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNgetsolnpoolfiltername(CVRNENVptr env, CVRNLPptr lp, char *buf, int bufspace, int *surplus_p, int which);
VRNAPI int VRNSgetsolnpoolfiltername(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNLgetsolnpoolfiltername(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNgetsolnpoolfiltertype(CVRNENVptr env, CVRNLPptr lp, int *ftype_p, int which);
VRNAPI int VRNSgetsolnpoolfiltertype(CVRNENVptr env, CVRNLPptr lp, int *ftype_p, int which);
VRNAPI int VRNLgetsolnpoolfiltertype(CVRNENVptr env, CVRNLPptr lp, int *ftype_p, int which);
VRNAPI int VRNgetsolnpoolmeanobjval(CVRNENVptr env, CVRNLPptr lp, double *meanobjval_p);
VRNAPI int VRNSgetsolnpoolmeanobjval(CVRNENVptr env, CVRNLPptr lp, double *meanobjval_p);
VRNAPI int VRNLgetsolnpoolmeanobjval(CVRNENVptr env, CVRNLPptr lp, double *meanobjval_p);
VRNAPI int VRNgetsolnpoolnumfilters(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetsolnpoolnumfilters(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetsolnpoolnumfilters(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetsolnpoolnumreplaced(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetsolnpoolnumreplaced(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetsolnpoolnumreplaced(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetsolnpoolnumsolns(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetsolnpoolnumsolns(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetsolnpoolnumsolns(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetsolnpoolobjval(CVRNENVptr env, CVRNLPptr lp, int soln, double *objval_p);
VRNAPI int VRNSgetsolnpoolobjval(CVRNENVptr env, CVRNLPptr lp, int soln, double *objval_p);
VRNAPI int VRNLgetsolnpoolobjval(CVRNENVptr env, CVRNLPptr lp, int soln, double *objval_p);
VRNAPI int VRNgetsolnpoolqconstrslack(CVRNENVptr env, CVRNLPptr lp, int soln, double *qcslack, int begin, int end);
VRNAPI int VRNSgetsolnpoolqconstrslack(CVRNENVptr env, CVRNLPptr lp, int soln, double *qcslack, int begin, int end);
VRNAPI int VRNLgetsolnpoolqconstrslack(CVRNENVptr env, CVRNLPptr lp, int soln, double *qcslack, int begin, int end);
VRNAPI int VRNgetsolnpoolrngfilter(CVRNENVptr env, CVRNLPptr lp, double *lb_p, double *ub_p, int *nzcnt_p, int *ind, double *val, int space, int *surplus_p, int which);
VRNAPI int VRNSgetsolnpoolrngfilter(CVRNENVptr env, CVRNLPptr lp, double *lb_p, double *ub_p, int *nzcnt_p, int *ind, double *val, int space, int *surplus_p, int which);
VRNAPI int VRNLgetsolnpoolrngfilter(CVRNENVptr env, CVRNLPptr lp, double *lb_p, double *ub_p, int *nzcnt_p, int *ind, double *val, int space, int *surplus_p, int which);
VRNAPI int VRNgetsolnpoolslack(CVRNENVptr env, CVRNLPptr lp, int soln, double *slack, int begin, int end);
VRNAPI int VRNSgetsolnpoolslack(CVRNENVptr env, CVRNLPptr lp, int soln, double *slack, int begin, int end);
VRNAPI int VRNLgetsolnpoolslack(CVRNENVptr env, CVRNLPptr lp, int soln, double *slack, int begin, int end);
VRNAPI int VRNgetsolnpoolsolnindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNSgetsolnpoolsolnindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNLgetsolnpoolsolnindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNgetsolnpoolsolnname(CVRNENVptr env, CVRNLPptr lp, char *store, int storesz, int *surplus_p, int which);
VRNAPI int VRNSgetsolnpoolsolnname(CVRNENVptr env, CVRNLPptr lp, char *store, long long storesz, long long *surplus_p, int which);
VRNAPI int VRNLgetsolnpoolsolnname(CVRNENVptr env, CVRNLPptr lp, char *store, long long storesz, long long *surplus_p, int which);
VRNAPI int VRNgetsolnpoolx(CVRNENVptr env, CVRNLPptr lp, int soln, double *x, int begin, int end);
VRNAPI int VRNSgetsolnpoolx(CVRNENVptr env, CVRNLPptr lp, int soln, double *x, int begin, int end);
VRNAPI int VRNLgetsolnpoolx(CVRNENVptr env, CVRNLPptr lp, int soln, double *x, int begin, int end);
VRNAPI int VRNgetsolvecallbackfunc(CVRNENVptr env, VRNSOLVECALLBACKFUNC *solvecallback_p, void **cbhandle_p);
VRNAPI int VRNSgetsolvecallbackfunc(CVRNENVptr env, VRNSOLVECALLBACKFUNC *solvecallback_p, void **cbhandle_p);
VRNAPI int VRNLgetsolvecallbackfunc(CVRNENVptr env, VRNSOLVECALLBACKFUNC *solvecallback_p, void **cbhandle_p);
VRNAPI int VRNgetsos(CVRNENVptr env, CVRNLPptr lp, int *numsosnz_p, char *sostype, int *sosbeg, int *sosind, double *soswt, int sosspace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetsos(CVRNENVptr env, CVRNLPptr lp, int *numsosnz_p, char *sostype, int *sosbeg, int *sosind, double *soswt, int sosspace, int *surplus_p, int begin, int end);
VRNAPI int VRNLgetsos(CVRNENVptr env, CVRNLPptr lp, long long *numsosnz_p, char *sostype, long long *sosbeg, int *sosind, double *soswt, long long sosspace, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetsosindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNSgetsosindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNLgetsosindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNgetsosinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNSgetsosinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNLgetsosinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNgetsosname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, int storespace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetsosname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNLgetsosname(CVRNENVptr env, CVRNLPptr lp, char **name, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNgetsubmethod(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetsubmethod(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetsubmethod(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetsubstat(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetsubstat(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetsubstat(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetusercutcallbackfunc(CVRNENVptr env, VRNCUTCALLBACKFUNC *cutcallback_p, void **cbhandle_p);
VRNAPI int VRNSgetusercutcallbackfunc(CVRNENVptr env, VRNCUTCALLBACKFUNC *cutcallback_p, void **cbhandle_p);
VRNAPI int VRNLgetusercutcallbackfunc(CVRNENVptr env, VRNCUTCALLBACKFUNC *cutcallback_p, void **cbhandle_p);
VRNAPI int VRNindconstrslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *indslack);
VRNAPI int VRNSindconstrslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *indslack);
VRNAPI int VRNLindconstrslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *indslack);
VRNAPI int VRNmipopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSmipopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLmipopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNordread(CVRNENVptr env, const char *filename, int numcols, char **colname, int *cnt_p, int *indices, int *priority, int *direction);
VRNAPI int VRNSordread(CVRNENVptr env, const char *filename, int numcols, char **colname, int *cnt_p, int *indices, int *priority, int *direction);
VRNAPI int VRNLordread(CVRNENVptr env, const char *filename, int numcols, char **colname, int *cnt_p, int *indices, int *priority, int *direction);
VRNAPI int VRNordwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename);
VRNAPI int VRNSordwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename);
VRNAPI int VRNLordwrite(CVRNENVptr env, CVRNLPptr lp, const char *filename);
VRNAPI int VRNpopulate(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSpopulate(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLpopulate(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNreadcopymipstarts(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNSreadcopymipstarts(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNLreadcopymipstarts(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNreadcopyorder(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNSreadcopyorder(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNLreadcopyorder(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNreadcopysolnpoolfilters(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNSreadcopysolnpoolfilters(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNLreadcopysolnpoolfilters(CVRNENVptr env, VRNLP lp, const char *filename);
VRNAPI int VRNrefinemipstartconflict(CVRNENVptr env, VRNLP lp, int mipstartindex, int *confnumrows_p, int *confnumcols_p);
VRNAPI int VRNSrefinemipstartconflict(CVRNENVptr env, VRNLP lp, int mipstartindex, int *confnumrows_p, int *confnumcols_p);
VRNAPI int VRNLrefinemipstartconflict(CVRNENVptr env, VRNLP lp, int mipstartindex, int *confnumrows_p, int *confnumcols_p);
VRNAPI int VRNrefinemipstartconflictext(CVRNENVptr env, VRNLP lp, int mipstartindex, int grpcnt, int concnt, const double *grppref, const int *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNSrefinemipstartconflictext(CVRNENVptr env, VRNLP lp, int mipstartindex, int grpcnt, int concnt, const double *grppref, const int *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNLrefinemipstartconflictext(CVRNENVptr env, VRNLP lp, int mipstartindex, long long grpcnt, long long concnt, const double *grppref, const long long *grpbeg, const int *grpind, const char *grptype);
VRNAPI int VRNsetbranchcallbackfunc(VRNENV env, VRNBRANCHCALLBACKFUNC branchcallback, void *cbhandle);
VRNAPI int VRNSsetbranchcallbackfunc(VRNENV env, VRNBRANCHCALLBACKFUNC branchcallback, void *cbhandle);
VRNAPI int VRNLsetbranchcallbackfunc(VRNENV env, VRNBRANCHCALLBACKFUNC branchcallback, void *cbhandle);
VRNAPI int VRNsetbranchnosolncallbackfunc(VRNENV env, VRNBRANCHCALLBACKFUNC branchnosolncallback, void *cbhandle);
VRNAPI int VRNSsetbranchnosolncallbackfunc(VRNENV env, VRNBRANCHCALLBACKFUNC branchnosolncallback, void *cbhandle);
VRNAPI int VRNLsetbranchnosolncallbackfunc(VRNENV env, VRNBRANCHCALLBACKFUNC branchnosolncallback, void *cbhandle);
VRNAPI int VRNsetdeletenodecallbackfunc(VRNENV env, VRNDELETENODECALLBACKFUNC deletecallback, void *cbhandle);
VRNAPI int VRNSsetdeletenodecallbackfunc(VRNENV env, VRNSDELETENODECALLBACKFUNC deletecallback, void *cbhandle);
VRNAPI int VRNLsetdeletenodecallbackfunc(VRNENV env, VRNLDELETENODECALLBACKFUNC deletecallback, void *cbhandle);
VRNAPI int VRNsetheuristiccallbackfunc(VRNENV env, VRNHEURISTICCALLBACKFUNC heuristiccallback, void *cbhandle);
VRNAPI int VRNSsetheuristiccallbackfunc(VRNENV env, VRNHEURISTICCALLBACKFUNC heuristiccallback, void *cbhandle);
VRNAPI int VRNLsetheuristiccallbackfunc(VRNENV env, VRNHEURISTICCALLBACKFUNC heuristiccallback, void *cbhandle);
VRNAPI int VRNsetincumbentcallbackfunc(VRNENV env, VRNINCUMBENTCALLBACKFUNC incumbentcallback, void *cbhandle);
VRNAPI int VRNSsetincumbentcallbackfunc(VRNENV env, VRNINCUMBENTCALLBACKFUNC incumbentcallback, void *cbhandle);
VRNAPI int VRNLsetincumbentcallbackfunc(VRNENV env, VRNINCUMBENTCALLBACKFUNC incumbentcallback, void *cbhandle);
VRNAPI int VRNsetinfocallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNSsetinfocallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNLsetinfocallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNsetlazyconstraintcallbackfunc(VRNENV env, VRNCUTCALLBACKFUNC lazyconcallback, void *cbhandle);
VRNAPI int VRNSsetlazyconstraintcallbackfunc(VRNENV env, VRNCUTCALLBACKFUNC lazyconcallback, void *cbhandle);
VRNAPI int VRNLsetlazyconstraintcallbackfunc(VRNENV env, VRNCUTCALLBACKFUNC lazyconcallback, void *cbhandle);
VRNAPI int VRNsetmipcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNSsetmipcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNLsetmipcallbackfunc(VRNENV env, VRNCALLBACKFUNC callback, void *cbhandle);
VRNAPI int VRNsetnodecallbackfunc(VRNENV env, VRNNODECALLBACKFUNC nodecallback, void *cbhandle);
VRNAPI int VRNSsetnodecallbackfunc(VRNENV env, VRNSNODECALLBACKFUNC nodecallback, void *cbhandle);
VRNAPI int VRNLsetnodecallbackfunc(VRNENV env, VRNLNODECALLBACKFUNC nodecallback, void *cbhandle);
VRNAPI int VRNsetsolvecallbackfunc(VRNENV env, VRNSOLVECALLBACKFUNC solvecallback, void *cbhandle);
VRNAPI int VRNSsetsolvecallbackfunc(VRNENV env, VRNSOLVECALLBACKFUNC solvecallback, void *cbhandle);
VRNAPI int VRNLsetsolvecallbackfunc(VRNENV env, VRNSOLVECALLBACKFUNC solvecallback, void *cbhandle);
VRNAPI int VRNsetusercutcallbackfunc(VRNENV env, VRNCUTCALLBACKFUNC cutcallback, void *cbhandle);
VRNAPI int VRNSsetusercutcallbackfunc(VRNENV env, VRNCUTCALLBACKFUNC cutcallback, void *cbhandle);
VRNAPI int VRNLsetusercutcallbackfunc(VRNENV env, VRNCUTCALLBACKFUNC cutcallback, void *cbhandle);
VRNAPI int VRNwritemipstarts(CVRNENVptr env, CVRNLPptr lp, const char *filename, int begin, int end);
VRNAPI int VRNSwritemipstarts(CVRNENVptr env, CVRNLPptr lp, const char *filename, int begin, int end);
VRNAPI int VRNLwritemipstarts(CVRNENVptr env, CVRNLPptr lp, const char *filename, int begin, int end);

/* Sub-table 6: network functions. */
VRNAPI int VRNNETaddarcs(CVRNENVptr env, VRNNET net, int narcs, const int *fromnode, const int *tonode, const double *low, const double *up, const double *obj, char **anames);
VRNAPI int VRNSNETaddarcs(CVRNENVptr env, VRNNET net, int narcs, const int *fromnode, const int *tonode, const double *low, const double *up, const double *obj, char **anames);
VRNAPI int VRNLNETaddarcs(CVRNENVptr env, VRNNET net, int narcs, const int *fromnode, const int *tonode, const double *low, const double *up, const double *obj, char **anames);
VRNAPI int VRNNETaddnodes(CVRNENVptr env, VRNNET net, int nnodes, const double *supply, char **name);
VRNAPI int VRNSNETaddnodes(CVRNENVptr env, VRNNET net, int nnodes, const double *supply, char **name);
VRNAPI int VRNLNETaddnodes(CVRNENVptr env, VRNNET net, int nnodes, const double *supply, char **name);
VRNAPI int VRNNETbasewrite(CVRNENVptr env, CVRNNETptr net, const char *filename);
VRNAPI int VRNSNETbasewrite(CVRNENVptr env, CVRNNETptr net, const char *filename);
VRNAPI int VRNLNETbasewrite(CVRNENVptr env, CVRNNETptr net, const char *filename);
VRNAPI int VRNNETchgarcname(CVRNENVptr env, VRNNET net, int cnt, const int *indices, char **newname);
VRNAPI int VRNSNETchgarcname(CVRNENVptr env, VRNNET net, int cnt, const int *indices, char **newname);
VRNAPI int VRNLNETchgarcname(CVRNENVptr env, VRNNET net, int cnt, const int *indices, char **newname);
VRNAPI int VRNNETchgarcnodes(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const int *fromnode, const int *tonode);
VRNAPI int VRNSNETchgarcnodes(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const int *fromnode, const int *tonode);
VRNAPI int VRNLNETchgarcnodes(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const int *fromnode, const int *tonode);
VRNAPI int VRNNETchgbds(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNSNETchgbds(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNLNETchgbds(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const char *lu, const double *bd);
VRNAPI int VRNNETchgname(CVRNENVptr env, VRNNET net, int key, int vindex, const char *name);
VRNAPI int VRNSNETchgname(CVRNENVptr env, VRNNET net, int key, int vindex, const char *name);
VRNAPI int VRNLNETchgname(CVRNENVptr env, VRNNET net, int key, int vindex, const char *name);
VRNAPI int VRNNETchgnodename(CVRNENVptr env, VRNNET net, int cnt, const int *indices, char **newname);
VRNAPI int VRNSNETchgnodename(CVRNENVptr env, VRNNET net, int cnt, const int *indices, char **newname);
VRNAPI int VRNLNETchgnodename(CVRNENVptr env, VRNNET net, int cnt, const int *indices, char **newname);
VRNAPI int VRNNETchgobj(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const double *obj);
VRNAPI int VRNSNETchgobj(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const double *obj);
VRNAPI int VRNLNETchgobj(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const double *obj);
VRNAPI int VRNNETchgobjsen(CVRNENVptr env, VRNNET net, int maxormin);
VRNAPI int VRNSNETchgobjsen(CVRNENVptr env, VRNNET net, int maxormin);
VRNAPI int VRNLNETchgobjsen(CVRNENVptr env, VRNNET net, int maxormin);
VRNAPI int VRNNETchgsupply(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const double *supply);
VRNAPI int VRNSNETchgsupply(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const double *supply);
VRNAPI int VRNLNETchgsupply(CVRNENVptr env, VRNNET net, int cnt, const int *indices, const double *supply);
VRNAPI int VRNNETcopybase(CVRNENVptr env, VRNNET net, const int *astat, const int *nstat);
VRNAPI int VRNSNETcopybase(CVRNENVptr env, VRNNET net, const int *astat, const int *nstat);
VRNAPI int VRNLNETcopybase(CVRNENVptr env, VRNNET net, const int *astat, const int *nstat);
VRNAPI int VRNNETcopynet(CVRNENVptr env, VRNNET net, int objsen, int nnodes, const double *supply, char **nnames, int narcs, const int *fromnode, const int *tonode, const double *low, const double *up, const double *obj, char **anames);
VRNAPI int VRNSNETcopynet(CVRNENVptr env, VRNNET net, int objsen, int nnodes, const double *supply, char **nnames, int narcs, const int *fromnode, const int *tonode, const double *low, const double *up, const double *obj, char **anames);
VRNAPI int VRNLNETcopynet(CVRNENVptr env, VRNNET net, int objsen, int nnodes, const double *supply, char **nnames, int narcs, const int *fromnode, const int *tonode, const double *low, const double *up, const double *obj, char **anames);
VRNAPI VRNNET VRNNETcreateprob(VRNENV env, int *status_p, const char *name);
VRNAPI VRNNET VRNSNETcreateprob(VRNENV env, int *status_p, const char *name);
VRNAPI VRNNET VRNLNETcreateprob(VRNENV env, int *status_p, const char *name);
VRNAPI int VRNNETdelarcs(CVRNENVptr env, VRNNET net, int begin, int end);
VRNAPI int VRNSNETdelarcs(CVRNENVptr env, VRNNET net, int begin, int end);
VRNAPI int VRNLNETdelarcs(CVRNENVptr env, VRNNET net, int begin, int end);
VRNAPI int VRNNETdelnodes(CVRNENVptr env, VRNNET net, int begin, int end);
VRNAPI int VRNSNETdelnodes(CVRNENVptr env, VRNNET net, int begin, int end);
VRNAPI int VRNLNETdelnodes(CVRNENVptr env, VRNNET net, int begin, int end);
VRNAPI int VRNNETdelset(CVRNENVptr env, VRNNET net, int *whichnodes, int *whicharcs);
VRNAPI int VRNSNETdelset(CVRNENVptr env, VRNNET net, int *whichnodes, int *whicharcs);
VRNAPI int VRNLNETdelset(CVRNENVptr env, VRNNET net, int *whichnodes, int *whicharcs);
VRNAPI int VRNNETfreeprob(VRNENV env, VRNNET *net_p);
VRNAPI int VRNSNETfreeprob(VRNENV env, VRNNET *net_p);
VRNAPI int VRNLNETfreeprob(VRNENV env, VRNNET *net_p);
VRNAPI int VRNNETgetarcindex(CVRNENVptr env, CVRNNETptr net, const char *lname, int *index_p);
VRNAPI int VRNSNETgetarcindex(CVRNENVptr env, CVRNNETptr net, const char *lname, int *index_p);
VRNAPI int VRNLNETgetarcindex(CVRNENVptr env, CVRNNETptr net, const char *lname, int *index_p);
VRNAPI int VRNNETgetarcname(CVRNENVptr env, CVRNNETptr net, char **nnames, char *namestore, int storespace, int *surplus_p, int begin, int end);
VRNAPI int VRNSNETgetarcname(CVRNENVptr env, CVRNNETptr net, char **nnames, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNLNETgetarcname(CVRNENVptr env, CVRNNETptr net, char **nnames, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNNETgetarcnodes(CVRNENVptr env, CVRNNETptr net, int *fromnode, int *tonode, int begin, int end);
VRNAPI int VRNSNETgetarcnodes(CVRNENVptr env, CVRNNETptr net, int *fromnode, int *tonode, int begin, int end);
VRNAPI int VRNLNETgetarcnodes(CVRNENVptr env, CVRNNETptr net, int *fromnode, int *tonode, int begin, int end);
VRNAPI int VRNNETgetbase(CVRNENVptr env, CVRNNETptr net, int *astat, int *nstat);
VRNAPI int VRNSNETgetbase(CVRNENVptr env, CVRNNETptr net, int *astat, int *nstat);
VRNAPI int VRNLNETgetbase(CVRNENVptr env, CVRNNETptr net, int *astat, int *nstat);
VRNAPI int VRNNETgetdj(CVRNENVptr env, CVRNNETptr net, double *dj, int begin, int end);
VRNAPI int VRNSNETgetdj(CVRNENVptr env, CVRNNETptr net, double *dj, int begin, int end);
VRNAPI int VRNLNETgetdj(CVRNENVptr env, CVRNNETptr net, double *dj, int begin, int end);
VRNAPI int VRNNETgetitcnt(CVRNENVptr env, CVRNNETptr net);
VRNAPI long long VRNSNETgetitcnt(CVRNENVptr env, CVRNNETptr net);
VRNAPI long long VRNLNETgetitcnt(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNNETgetlb(CVRNENVptr env, CVRNNETptr net, double *low, int begin, int end);
VRNAPI int VRNSNETgetlb(CVRNENVptr env, CVRNNETptr net, double *low, int begin, int end);
VRNAPI int VRNLNETgetlb(CVRNENVptr env, CVRNNETptr net, double *low, int begin, int end);
VRNAPI int VRNNETgetnodearcs(CVRNENVptr env, CVRNNETptr net, int *arccnt_p, int *arcbeg, int *arc, int arcspace, int *surplus_p, int begin, int end);
VRNAPI int VRNSNETgetnodearcs(CVRNENVptr env, CVRNNETptr net, int *arccnt_p, int *arcbeg, int *arc, int arcspace, int *surplus_p, int begin, int end);
VRNAPI int VRNLNETgetnodearcs(CVRNENVptr env, CVRNNETptr net, int *arccnt_p, int *arcbeg, int *arc, int arcspace, int *surplus_p, int begin, int end);
VRNAPI int VRNNETgetnodeindex(CVRNENVptr env, CVRNNETptr net, const char *lname, int *index_p);
VRNAPI int VRNSNETgetnodeindex(CVRNENVptr env, CVRNNETptr net, const char *lname, int *index_p);
VRNAPI int VRNLNETgetnodeindex(CVRNENVptr env, CVRNNETptr net, const char *lname, int *index_p);
VRNAPI int VRNNETgetnodename(CVRNENVptr env, CVRNNETptr net, char **nnames, char *namestore, int storespace, int *surplus_p, int begin, int end);
VRNAPI int VRNSNETgetnodename(CVRNENVptr env, CVRNNETptr net, char **nnames, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNLNETgetnodename(CVRNENVptr env, CVRNNETptr net, char **nnames, char *namestore, long long storespace, long long *surplus_p, int begin, int end);
VRNAPI int VRNNETgetnumarcs(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNSNETgetnumarcs(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNLNETgetnumarcs(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNNETgetnumnodes(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNSNETgetnumnodes(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNLNETgetnumnodes(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNNETgetobj(CVRNENVptr env, CVRNNETptr net, double *obj, int begin, int end);
VRNAPI int VRNSNETgetobj(CVRNENVptr env, CVRNNETptr net, double *obj, int begin, int end);
VRNAPI int VRNLNETgetobj(CVRNENVptr env, CVRNNETptr net, double *obj, int begin, int end);
VRNAPI int VRNNETgetobjsen(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNSNETgetobjsen(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNLNETgetobjsen(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNNETgetobjval(CVRNENVptr env, CVRNNETptr net, double *objval_p);
VRNAPI int VRNSNETgetobjval(CVRNENVptr env, CVRNNETptr net, double *objval_p);
VRNAPI int VRNLNETgetobjval(CVRNENVptr env, CVRNNETptr net, double *objval_p);
VRNAPI int VRNNETgetphase1cnt(CVRNENVptr env, CVRNNETptr net);
VRNAPI long long VRNSNETgetphase1cnt(CVRNENVptr env, CVRNNETptr net);
VRNAPI long long VRNLNETgetphase1cnt(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNNETgetpi(CVRNENVptr env, CVRNNETptr net, double *pi, int begin, int end);
VRNAPI int VRNSNETgetpi(CVRNENVptr env, CVRNNETptr net, double *pi, int begin, int end);
VRNAPI int VRNLNETgetpi(CVRNENVptr env, CVRNNETptr net, double *pi, int begin, int end);
VRNAPI int VRNNETgetprobname(CVRNENVptr env, CVRNNETptr net, char *buf, int bufspace, int *surplus_p);
VRNAPI int VRNSNETgetprobname(CVRNENVptr env, CVRNNETptr net, char *buf, long long bufspace, long long *surplus_p);
VRNAPI int VRNLNETgetprobname(CVRNENVptr env, CVRNNETptr net, char *buf, long long bufspace, long long *surplus_p);
VRNAPI int VRNNETgetslack(CVRNENVptr env, CVRNNETptr net, double *slack, int begin, int end);
VRNAPI int VRNSNETgetslack(CVRNENVptr env, CVRNNETptr net, double *slack, int begin, int end);
VRNAPI int VRNLNETgetslack(CVRNENVptr env, CVRNNETptr net, double *slack, int begin, int end);
VRNAPI int VRNNETgetstat(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNSNETgetstat(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNLNETgetstat(CVRNENVptr env, CVRNNETptr net);
VRNAPI int VRNNETgetsupply(CVRNENVptr env, CVRNNETptr net, double *supply, int begin, int end);
VRNAPI int VRNSNETgetsupply(CVRNENVptr env, CVRNNETptr net, double *supply, int begin, int end);
VRNAPI int VRNLNETgetsupply(CVRNENVptr env, CVRNNETptr net, double *supply, int begin, int end);
VRNAPI int VRNNETgetub(CVRNENVptr env, CVRNNETptr net, double *up, int begin, int end);
VRNAPI int VRNSNETgetub(CVRNENVptr env, CVRNNETptr net, double *up, int begin, int end);
VRNAPI int VRNLNETgetub(CVRNENVptr env, CVRNNETptr net, double *up, int begin, int end);
VRNAPI int VRNNETgetx(CVRNENVptr env, CVRNNETptr net, double *x, int begin, int end);
VRNAPI int VRNSNETgetx(CVRNENVptr env, CVRNNETptr net, double *x, int begin, int end);
VRNAPI int VRNLNETgetx(CVRNENVptr env, CVRNNETptr net, double *x, int begin, int end);
VRNAPI int VRNNETprimopt(CVRNENVptr env, VRNNET net);
VRNAPI int VRNSNETprimopt(CVRNENVptr env, VRNNET net);
VRNAPI int VRNLNETprimopt(CVRNENVptr env, VRNNET net);
VRNAPI int VRNNETreadcopybase(CVRNENVptr env, VRNNET net, const char *filename);
VRNAPI int VRNSNETreadcopybase(CVRNENVptr env, VRNNET net, const char *filename);
VRNAPI int VRNLNETreadcopybase(CVRNENVptr env, VRNNET net, const char *filename);
VRNAPI int VRNNETreadcopyprob(CVRNENVptr env, VRNNET net, const char *filename);
VRNAPI int VRNSNETreadcopyprob(CVRNENVptr env, VRNNET net, const char *filename);
VRNAPI int VRNLNETreadcopyprob(CVRNENVptr env, VRNNET net, const char *filename);
VRNAPI int VRNNETsolninfo(CVRNENVptr env, CVRNNETptr net, int *pfeasind_p, int *dfeasind_p);
VRNAPI int VRNSNETsolninfo(CVRNENVptr env, CVRNNETptr net, int *pfeasind_p, int *dfeasind_p);
VRNAPI int VRNLNETsolninfo(CVRNENVptr env, CVRNNETptr net, int *pfeasind_p, int *dfeasind_p);
VRNAPI int VRNNETsolution(CVRNENVptr env, CVRNNETptr net, int *netstat_p, double *objval_p, double *x, double *pi, double *slack, double *dj);
VRNAPI int VRNSNETsolution(CVRNENVptr env, CVRNNETptr net, int *netstat_p, double *objval_p, double *x, double *pi, double *slack, double *dj);
VRNAPI int VRNLNETsolution(CVRNENVptr env, CVRNNETptr net, int *netstat_p, double *objval_p, double *x, double *pi, double *slack, double *dj);
VRNAPI int VRNNETwriteprob(CVRNENVptr env, CVRNNETptr net, const char *filename, const char *format);
VRNAPI int VRNSNETwriteprob(CVRNENVptr env, CVRNNETptr net, const char *filename, const char *format);
VRNAPI int VRNLNETwriteprob(CVRNENVptr env, CVRNNETptr net, const char *filename, const char *format);

/* Sub-table 7: qp functions. */
VRNAPI int VRNchgqpcoef(CVRNENVptr env, VRNLP lp, int i, int j, double newvalue);
VRNAPI int VRNSchgqpcoef(CVRNENVptr env, VRNLP lp, int i, int j, double newvalue);
VRNAPI int VRNLchgqpcoef(CVRNENVptr env, VRNLP lp, int i, int j, double newvalue);
VRNAPI int VRNcopyqpsep(CVRNENVptr env, VRNLP lp, const double *qsepvec);
VRNAPI int VRNScopyqpsep(CVRNENVptr env, VRNLP lp, const double *qsepvec);
VRNAPI int VRNLcopyqpsep(CVRNENVptr env, VRNLP lp, const double *qsepvec);
VRNAPI int VRNcopyquad(CVRNENVptr env, VRNLP lp, const int *qmatbeg, const int *qmatcnt, const int *qmatind, const double *qmatval);
VRNAPI int VRNScopyquad(CVRNENVptr env, VRNLP lp, const int *qmatbeg, const int *qmatcnt, const int *qmatind, const double *qmatval);
VRNAPI int VRNLcopyquad(CVRNENVptr env, VRNLP lp, const long long *qmatbeg, const int *qmatcnt, const int *qmatind, const double *qmatval);
VRNAPI int VRNgetnumqpnz(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumqpnz(CVRNENVptr env, CVRNLPptr lp);
VRNAPI long long VRNLgetnumqpnz(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetnumquad(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumquad(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumquad(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetqpcoef(CVRNENVptr env, CVRNLPptr lp, int i, int j, double *coef_p);
VRNAPI int VRNSgetqpcoef(CVRNENVptr env, CVRNLPptr lp, int i, int j, double *coef_p);
VRNAPI int VRNLgetqpcoef(CVRNENVptr env, CVRNLPptr lp, int i, int j, double *coef_p);
VRNAPI int VRNgetquad(CVRNENVptr env, CVRNLPptr lp, int *nzcnt_p, int *qmatbeg, int *qmatind, double *qmatval, int qmatspace, int *surplus_p, int begin, int end);
VRNAPI int VRNSgetquad(CVRNENVptr env, CVRNLPptr lp, int *nzcnt_p, int *qmatbeg, int *qmatind, double *qmatval, int qmatspace, int *surplus_p, int begin, int end);
VRNAPI int VRNLgetquad(CVRNENVptr env, CVRNLPptr lp, long long *nzcnt_p, long long *qmatbeg, int *qmatind, double *qmatval, long long qmatspace, long long *surplus_p, int begin, int end);
VRNAPI int VRNqpindefcertificate(CVRNENVptr env, CVRNLPptr lp, double *x);
VRNAPI int VRNSqpindefcertificate(CVRNENVptr env, CVRNLPptr lp, double *x);
VRNAPI int VRNLqpindefcertificate(CVRNENVptr env, CVRNLPptr lp, double *x);
VRNAPI int VRNqpopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSqpopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLqpopt(CVRNENVptr env, VRNLP lp);

/* Sub-table 8: qcp functions. */
VRNAPI int VRNaddqconstr(CVRNENVptr env, VRNLP lp, int linnzcnt, int quadnzcnt, double rhs, int sense, const int *linind, const double *linval, const int *quadrow, const int *quadcol, const double *quadval, const char *lname);
VRNAPI int VRNSaddqconstr(CVRNENVptr env, VRNLP lp, int linnzcnt, int quadnzcnt, double rhs, int sense, const int *linind, const double *linval, const int *quadrow, const int *quadcol, const double *quadval, const char *lname);
VRNAPI int VRNLaddqconstr(CVRNENVptr env, VRNLP lp, int linnzcnt, long long quadnzcnt, double rhs, int sense, const int *linind, const double *linval, const int *quadrow, const int *quadcol, const double *quadval, const char *lname);
VRNAPI int VRNdelqconstrs(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNSdelqconstrs(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNLdelqconstrs(CVRNENVptr env, VRNLP lp, int begin, int end);
VRNAPI int VRNgetnumqconstrs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNSgetnumqconstrs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNLgetnumqconstrs(CVRNENVptr env, CVRNLPptr lp);
VRNAPI int VRNgetqconstr(CVRNENVptr env, CVRNLPptr lp, int *linnzcnt_p, int *quadnzcnt_p, double *rhs_p, char *sense_p, int *linind, double *linval, int linspace, int *linsurplus_p, int *quadrow, int *quadcol, double *quadval, int quadspace, int *quadsurplus_p, int which);
VRNAPI int VRNSgetqconstr(CVRNENVptr env, CVRNLPptr lp, int *linnzcnt_p, int *quadnzcnt_p, double *rhs_p, char *sense_p, int *linind, double *linval, int linspace, int *linsurplus_p, int *quadrow, int *quadcol, double *quadval, int quadspace, int *quadsurplus_p, int which);
VRNAPI int VRNLgetqconstr(CVRNENVptr env, CVRNLPptr lp, int *linnzcnt_p, long long *quadnzcnt_p, double *rhs_p, char *sense_p, int *linind, double *linval, int linspace, int *linsurplus_p, int *quadrow, int *quadcol, double *quadval, long long quadspace, long long *quadsurplus_p, int which);
VRNAPI int VRNgetqconstrdslack(CVRNENVptr env, CVRNLPptr lp, int qind, int *nzcnt_p, int *ind, double *val, int space, int *surplus_p);
VRNAPI int VRNSgetqconstrdslack(CVRNENVptr env, CVRNLPptr lp, int qind, int *nzcnt_p, int *ind, double *val, int space, int *surplus_p);
VRNAPI int VRNLgetqconstrdslack(CVRNENVptr env, CVRNLPptr lp, int qind, int *nzcnt_p, int *ind, double *val, int space, int *surplus_p);
VRNAPI int VRNgetqconstrindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNSgetqconstrindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNLgetqconstrindex(CVRNENVptr env, CVRNLPptr lp, const char *lname, int *index_p);
VRNAPI int VRNgetqconstrinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNSgetqconstrinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNLgetqconstrinfeas(CVRNENVptr env, CVRNLPptr lp, const double *x, double *infeasout, int begin, int end);
VRNAPI int VRNgetqconstrname(CVRNENVptr env, CVRNLPptr lp, char *buf, int bufspace, int *surplus_p, int which);
VRNAPI int VRNSgetqconstrname(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNLgetqconstrname(CVRNENVptr env, CVRNLPptr lp, char *buf, long long bufspace, long long *surplus_p, int which);
VRNAPI int VRNgetqconstrslack(CVRNENVptr env, CVRNLPptr lp, double *qcslack, int begin, int end);
VRNAPI int VRNSgetqconstrslack(CVRNENVptr env, CVRNLPptr lp, double *qcslack, int begin, int end);
VRNAPI int VRNLgetqconstrslack(CVRNENVptr env, CVRNLPptr lp, double *qcslack, int begin, int end);
VRNAPI int VRNgetxqxax(CVRNENVptr env, CVRNLPptr lp, double *xqxax, int begin, int end);
VRNAPI int VRNSgetxqxax(CVRNENVptr env, CVRNLPptr lp, double *xqxax, int begin, int end);
VRNAPI int VRNLgetxqxax(CVRNENVptr env, CVRNLPptr lp, double *xqxax, int begin, int end);
VRNAPI int VRNqconstrslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *qcslack);
VRNAPI int VRNSqconstrslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *qcslack);
VRNAPI int VRNLqconstrslackfromx(CVRNENVptr env, CVRNLPptr lp, const double *x, double *qcslack);

/* Sub-table 9: vmconfig functions. */
VRNAPI int VRNcopyvmconfig(VRNENV env, const char *config);
VRNAPI int VRNScopyvmconfig(VRNENV env, const char *config);
VRNAPI int VRNLcopyvmconfig(VRNENV env, const char *config);
VRNAPI int VRNdelvmconfig(VRNENV env);
VRNAPI int VRNSdelvmconfig(VRNENV env);
VRNAPI int VRNLdelvmconfig(VRNENV env);
VRNAPI int VRNdistmipopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNSdistmipopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNLdistmipopt(CVRNENVptr env, VRNLP lp);
VRNAPI int VRNreadcopyvmconfig(VRNENV env, const char *filename);
VRNAPI int VRNSreadcopyvmconfig(VRNENV env, const char *filename);
VRNAPI int VRNLreadcopyvmconfig(VRNENV env, const char *filename);

/* Sub-table 10: vmconfigenc functions. */
VRNAPI int VRNEreadcopyvmconfig(VRNENV env, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNSEreadcopyvmconfig(VRNENV env, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNLEreadcopyvmconfig(VRNENV env, const char *filename, const VRNBYTE *data, VRNLONG len);

/* Exports without a dispatch slot. */
VRNAPI int VRNcallbackabort(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNScallbackabort(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNLcallbackabort(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNcallbackaddusercuts(VRNCALLBACKCONTEXTptr context, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, const int *purgeable, const int *local);
VRNAPI int VRNScallbackaddusercuts(VRNCALLBACKCONTEXTptr context, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, const int *purgeable, const int *local);
VRNAPI int VRNLcallbackaddusercuts(VRNCALLBACKCONTEXTptr context, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval, const int *purgeable, const int *local);
VRNAPI int VRNcallbackcandidateispoint(VRNCALLBACKCONTEXTptr context, int *ispoint_p);
VRNAPI int VRNScallbackcandidateispoint(VRNCALLBACKCONTEXTptr context, int *ispoint_p);
VRNAPI int VRNLcallbackcandidateispoint(VRNCALLBACKCONTEXTptr context, int *ispoint_p);
VRNAPI int VRNcallbackcandidateisray(VRNCALLBACKCONTEXTptr context, int *isray_p);
VRNAPI int VRNScallbackcandidateisray(VRNCALLBACKCONTEXTptr context, int *isray_p);
VRNAPI int VRNLcallbackcandidateisray(VRNCALLBACKCONTEXTptr context, int *isray_p);
VRNAPI int VRNcallbackexitcutloop(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNScallbackexitcutloop(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNLcallbackexitcutloop(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNcallbackgetcandidatepoint(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNScallbackgetcandidatepoint(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNLcallbackgetcandidatepoint(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNcallbackgetcandidateray(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end);
VRNAPI int VRNScallbackgetcandidateray(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end);
VRNAPI int VRNLcallbackgetcandidateray(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end);
VRNAPI int VRNcallbackgetgloballb(VRNCALLBACKCONTEXTptr context, double *lb, int begin, int end);
VRNAPI int VRNScallbackgetgloballb(VRNCALLBACKCONTEXTptr context, double *lb, int begin, int end);
VRNAPI int VRNLcallbackgetgloballb(VRNCALLBACKCONTEXTptr context, double *lb, int begin, int end);
VRNAPI int VRNcallbackgetglobalub(VRNCALLBACKCONTEXTptr context, double *ub, int begin, int end);
VRNAPI int VRNScallbackgetglobalub(VRNCALLBACKCONTEXTptr context, double *ub, int begin, int end);
VRNAPI int VRNLcallbackgetglobalub(VRNCALLBACKCONTEXTptr context, double *ub, int begin, int end);
VRNAPI int VRNcallbackgetincumbent(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNScallbackgetincumbent(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNLcallbackgetincumbent(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNcallbackgetinfodbl(VRNCALLBACKCONTEXTptr context, int whichinfo, double *data_p);
VRNAPI int VRNScallbackgetinfodbl(VRNCALLBACKCONTEXTptr context, int whichinfo, double *data_p);
VRNAPI int VRNLcallbackgetinfodbl(VRNCALLBACKCONTEXTptr context, int whichinfo, double *data_p);
VRNAPI int VRNcallbackgetinfoint(VRNCALLBACKCONTEXTptr context, int whichinfo, VRNINT *data_p);
VRNAPI int VRNScallbackgetinfoint(VRNCALLBACKCONTEXTptr context, int whichinfo, VRNINT *data_p);
VRNAPI int VRNLcallbackgetinfoint(VRNCALLBACKCONTEXTptr context, int whichinfo, VRNINT *data_p);
VRNAPI int VRNcallbackgetinfolong(VRNCALLBACKCONTEXTptr context, int whichinfo, VRNLONG *data_p);
VRNAPI int VRNScallbackgetinfolong(VRNCALLBACKCONTEXTptr context, int whichinfo, VRNLONG *data_p);
VRNAPI int VRNLcallbackgetinfolong(VRNCALLBACKCONTEXTptr context, int whichinfo, VRNLONG *data_p);
VRNAPI int VRNcallbackgetlocallb(VRNCALLBACKCONTEXTptr context, double *lb, int begin, int end);
VRNAPI int VRNScallbackgetlocallb(VRNCALLBACKCONTEXTptr context, double *lb, int begin, int end);
VRNAPI int VRNLcallbackgetlocallb(VRNCALLBACKCONTEXTptr context, double *lb, int begin, int end);
VRNAPI int VRNcallbackgetlocalub(VRNCALLBACKCONTEXTptr context, double *ub, int begin, int end);
VRNAPI int VRNScallbackgetlocalub(VRNCALLBACKCONTEXTptr context, double *ub, int begin, int end);
VRNAPI int VRNLcallbackgetlocalub(VRNCALLBACKCONTEXTptr context, double *ub, int begin, int end);
VRNAPI int VRNcallbackgetrelaxationpoint(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNScallbackgetrelaxationpoint(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNLcallbackgetrelaxationpoint(VRNCALLBACKCONTEXTptr context, double *x, int begin, int end, double *obj_p);
VRNAPI int VRNcallbackgetrelaxationstatus(VRNCALLBACKCONTEXTptr context, int *nodelpstat_p, VRNLONG flags);
VRNAPI int VRNScallbackgetrelaxationstatus(VRNCALLBACKCONTEXTptr context, int *nodelpstat_p, VRNLONG flags);
VRNAPI int VRNLcallbackgetrelaxationstatus(VRNCALLBACKCONTEXTptr context, int *nodelpstat_p, VRNLONG flags);
VRNAPI int VRNcallbackmakebranch(VRNCALLBACKCONTEXTptr context, int varcnt, const int *varind, const char *varlu, const double *varbd, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, int *seqnum_p);
VRNAPI int VRNScallbackmakebranch(VRNCALLBACKCONTEXTptr context, int varcnt, const int *varind, const char *varlu, const double *varbd, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, long long *seqnum_p);
VRNAPI int VRNLcallbackmakebranch(VRNCALLBACKCONTEXTptr context, int varcnt, const int *varind, const char *varlu, const double *varbd, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval, double nodeest, long long *seqnum_p);
VRNAPI int VRNcallbackpostheursoln(VRNCALLBACKCONTEXTptr context, int cnt, const int *ind, const double *val, double obj, int strategy);
VRNAPI int VRNScallbackpostheursoln(VRNCALLBACKCONTEXTptr context, int cnt, const int *ind, const double *val, double obj, int strategy);
VRNAPI int VRNLcallbackpostheursoln(VRNCALLBACKCONTEXTptr context, int cnt, const int *ind, const double *val, double obj, int strategy);
VRNAPI int VRNcallbackprunenode(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNScallbackprunenode(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNLcallbackprunenode(VRNCALLBACKCONTEXTptr context);
VRNAPI int VRNcallbackrejectcandidate(VRNCALLBACKCONTEXTptr context, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval);
VRNAPI int VRNScallbackrejectcandidate(VRNCALLBACKCONTEXTptr context, int rcnt, int nzcnt, const double *rhs, const char *sense, const int *rmatbeg, const int *rmatind, const double *rmatval);
VRNAPI int VRNLcallbackrejectcandidate(VRNCALLBACKCONTEXTptr context, int rcnt, long long nzcnt, const double *rhs, const char *sense, const long long *rmatbeg, const int *rmatind, const double *rmatval);
VRNAPI int VRNdeserializercreate(VRNDESERIALIZERptr *deser_p, long long size, const void *buffer);
VRNAPI void VRNdeserializerdestroy(VRNDESERIALIZERptr deser);
VRNAPI long long VRNdeserializerleft(VRNDESERIALIZERptr deser);
VRNAPI int VRNfinalizeMPIworkers(int numworkers, const int *workerranks, int argc, char **argv, int abortonfailure);
VRNAPI int VRNSfinalizeMPIworkers(int numworkers, const int *workerranks, int argc, char **argv, int abortonfailure);
VRNAPI int VRNLfinalizeMPIworkers(int numworkers, const int *workerranks, int argc, char **argv, int abortonfailure);
VRNAPI int VRNEgeneric_lock(int *word);
VRNAPI void VRNEgeneric_unlock(int *word);
VRNAPI int VRNEgetasyncmipprogress(CVRNENVptr env, VRNLP *lp_p, int length, VRNASYNCMIPPROGRESS *progress, double threshold);
VRNAPI double VRNEgetbigreal(void);
VRNAPI int VRNEgethist(CVRNENVptr env, CVRNLPptr lp, int key, int *histogram);
VRNAPI int VRNEgetprobstats(CVRNENVptr env, CVRNLPptr lp, int *objs_p, int *rows_p, int *cols_p, int *objnz_p, int *rhsnz_p, int *nz_p, int *eqrows_p, int *gerows_p, int *lerows_p, int *rngrows_p, int *nonnegcols_p, int *freecols_p, int *fixedcols_p, int *boxedcols_p, int *othercols_p, int *bincols_p, int *intcols_p, int *semicols_p, int *semiintcols_p, int *quadcols_p, int *quadnz_p, int *qcs_p, int *qcrhsnz_p, int *qcle_p, int *qcge_p, int *qcquadnz_p, int *qclinnz_p, int *inds_p, int *indrhsnz_p, int *indnz_p, int *indcompl_p, int *indle_p, int *indeq_p, int *indother_p, double *amax_p, double *amin_p, double *rhsmin_p, double *rhsmax_p, double *rngmin_p, double *rngmax_p, double *objmin_p, double *objmax_p, double *lbmin_p, double *ubmax_p, double *qmin_p, double *qmax_p, double *qcqmin_p, double *qcqmax_p, double *qclmin_p, double *qclmax_p, double *qcrhsmin_p, double *qcrhsmax_p, double *indmin_p, double *indmax_p, double *indrhsmin_p, double *indrhsmax_p, double *lazymin_p, double *lazymax_p, double *lazyrhsmin_p, double *lazyrhsmax_p, double *cutmin_p, double *cutmax_p, double *cutrhsmin_p, double *cutrhsmax_p, int *sos_p, int *sos1_p, int *sos1nz_p, int *sos1code_p, int *sos2_p, int *sos2nz_p, int *sos2code_p, int *lazyrhsnz_p, int *lazyge_p, int *lazyle_p, int *lazyeq_p, int *lazys_p, int *lazynz_p, int *cutrhsnz_p, int *cutge_p, int *cutle_p, int *cuteq_p, int *cuts_p, int *cutnz_p, int *pwls_p, int *pwlbreaks_p);
VRNAPI int VRNEgetqualitymetrics(CVRNENVptr env, CVRNLPptr lp, int soln, double *metrics, int *flags);
VRNAPI int VRNEgetThreadNumber(CVRNENVptr env);
VRNAPI int VRNEiodeviceClose(VRNIODEV **dev_p);
VRNAPI int VRNSEiodeviceClose(VRNIODEV **dev_p);
VRNAPI int VRNLEiodeviceClose(VRNIODEV **dev_p);
VRNAPI void *VRNEiodeviceMemoryData(VRNIODEV *dev);
VRNAPI void *VRNSEiodeviceMemoryData(VRNIODEV *dev);
VRNAPI void *VRNLEiodeviceMemoryData(VRNIODEV *dev);
VRNAPI size_t VRNEiodeviceMemoryLength(VRNIODEV *dev);
VRNAPI size_t VRNSEiodeviceMemoryLength(VRNIODEV *dev);
VRNAPI size_t VRNLEiodeviceMemoryLength(VRNIODEV *dev);
VRNAPI int VRNEiodeviceOpenFile(const char *filename, int mode, VRNIODEV **dev_p);
VRNAPI int VRNSEiodeviceOpenFile(const char *filename, int mode, VRNIODEV **dev_p);
VRNAPI int VRNLEiodeviceOpenFile(const char *filename, int mode, VRNIODEV **dev_p);
VRNAPI int VRNEiodeviceOpenMemory(void *data, size_t size, int mode, VRNIODEV **dev_p);
VRNAPI int VRNSEiodeviceOpenMemory(void *data, size_t size, int mode, VRNIODEV **dev_p);
VRNAPI int VRNLEiodeviceOpenMemory(void *data, size_t size, int mode, VRNIODEV **dev_p);
VRNAPI int VRNEnsAddNames(CVRNENVptr env, VRNNAMES *store, int count, char **names);
VRNAPI VRNENV VRNEopenVARNOallocator(vrnallocator *allocator, int *status_p);
VRNAPI VRNENV VRNSEopenVARNOallocator(vrnallocator *allocator, int *status_p);
VRNAPI VRNENV VRNLEopenVARNOallocator(vrnallocator *allocator, int *status_p);
VRNAPI int VRNEreadcopybase(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNSEreadcopybase(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNLEreadcopybase(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNEreadcopymipstarts(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNSEreadcopymipstarts(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNLEreadcopymipstarts(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNEreadcopyorder(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNSEreadcopyorder(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNLEreadcopyorder(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNEreadcopysol(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNSEreadcopysol(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNLEreadcopysol(CVRNENVptr env, VRNLP lp, const char *filename, const VRNBYTE *data, VRNLONG len);
VRNAPI int VRNserializercreate(VRNSERIALIZERptr *ser_p);
VRNAPI void VRNserializerdestroy(VRNSERIALIZERptr ser);
VRNAPI long long VRNserializerlength(VRNSERIALIZERptr ser);
VRNAPI const void *VRNserializerpayload(VRNSERIALIZERptr ser);
VRNAPI int VRNEsetJNI(VRNENV env, void *handle);
VRNAPI int VRNEsetnamedef(void);
VRNAPI int VRNEshowquality(CVRNENVptr env, CVRNLPptr lp, int soln);
/* END GENERATED PROTOTYPES */

#ifdef __cplusplus
}
#endif

#endif /* VARNO_H */
