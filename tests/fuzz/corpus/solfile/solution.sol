<?xml version = "1.0" encoding="UTF-8" standalone="yes"?>
<VARNOSolution version="1.2">
 <header
   problemName="p"
   solutionTypeValue="1"
   writeLevel="1"/>
 <linearConstraints>
  <constraint name="r0" index="0" status="LL" slack="0" dual="1.5"/>
  <constraint index="2" status="BS" slack="3" dual="0"/>
 </linearConstraints>
 <variables>
  <variable name="x0" index="0" status="BS" value="1" reducedCost="0"/>
  <variable name="a&amp;b" index="2" status="UL" value="4" reducedCost="-2"/>
  <variable index="5" status="SB" value="0.5" reducedCost="0"/>
 </variables>
</VARNOSolution>
