/*
 * varno.h - the public interface of the VARNO optimisation library.
 *
 * Every exported function exists in three integer-width families with the same
 * suffix: VRN (int counts, begin arrays and sizes), VRNS (int counts and begin
 * arrays, 64-bit buffer sizes and work counters) and VRNL (64-bit nonzero
 * counts, begin arrays, sizes and counters). Every function returns an int
 * status, 0 for success, unless its prototype says otherwise.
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
/* END GENERATED PROTOTYPES */

#ifdef __cplusplus
}
#endif

#endif /* VARNO_H */
