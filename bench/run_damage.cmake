# Damage of P points x S sea states x D directions x F frequencies by the
# fatigue run engine beside a plain loop of the same closed form, and a
# multiply-add loop for the machine's floating-point peak (single precision,
# and double-precision fused multiply-adds), the phase search of an
# element's plane-stress points one by one and side by side against that
# peak, and the damage of one point's sea states one at a time against the
# loop over arrays.
keldar_bench(run_damage_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/run_damage_bench.cpp
  DEPS fatigue_run)
