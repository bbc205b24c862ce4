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
