// The interpreter's short ways for common statements ("x = a + b" as one
// instruction, the For step of a local) must give what the general
// instructions give for every kind of value and variable: each row prints what
// Windows prints.
#include <gtest/gtest.h>

#include "TestHost.h"

namespace {

using Case = vbscript::testing::ScriptRow;

const Case kInterpreterCases[] = {
    {"IntegersGrowToLongAndDouble",
     "a = 100 : b = 27 : x = a + b : WScript.Echo TypeName(x), x\n"
     "a = 32767 : x = a + 1 : WScript.Echo TypeName(x), x\n"
     "a = CInt(-300) : x = a * a : WScript.Echo TypeName(x), x\n"
     "a = 2147483647 : x = a + 1 : WScript.Echo TypeName(x), x\n"
     "b = -2147483647 : x = b - 2 : WScript.Echo TypeName(x), x\n"
     "x = a * 2 : WScript.Echo TypeName(x), x",
     "Integer 127\nLong 32768\nLong 90000\nDouble 2147483648\nDouble -2147483649\nDouble 4294967294\n"},
    {"DoublesMixWithIntegers",
     "a = 1.5 : b = 2 : x = a * b : WScript.Echo TypeName(x), x\n"
     "x = b - a : WScript.Echo TypeName(x), x\n"
     "x = a + a : WScript.Echo TypeName(x), x",
     "Double 3\nDouble 0.5\nDouble 3\n"},
    {"OtherSubtypesTakeTheGeneralRules",
     "a = \"3\" : b = 4 : x = a + b : WScript.Echo TypeName(x), x\n"
     "a = \"a\" : b = \"b\" : x = a + b : WScript.Echo TypeName(x), x\n"
     "x = True + True : WScript.Echo TypeName(x), x\n"
     "a = CByte(200) : b = CByte(100) : x = a + b : WScript.Echo TypeName(x), x\n"
     "a = Empty : x = a + 1 : WScript.Echo TypeName(x), x\n"
     "a = Null : x = a + 1 : WScript.Echo TypeName(x)\n"
     "a = #2020-01-01# : x = a + 1 : WScript.Echo TypeName(x), Year(x), Day(x)\n"
     "a = CCur(1.5) : x = a * 2 : WScript.Echo TypeName(x), x",
     "Double 7\nString ab\nInteger -2\nInteger 300\nInteger 1\nNull\nDate 2020 2\nCurrency 3\n"},
    {"ObjectsGiveTheirDefaultValue",
     "Class C : Public Default Property Get V : V = 5 : End Property : End Class\n"
     "Set o = New C : x = o + 1 : y = o * o : WScript.Echo x, y",
     "6 25\n"},
    // The variable keeps its value when the operator fails.
    {"ErrorsLeaveTheVariable",
     "On Error Resume Next\n"
     "x = 7 : a = Array(1) : x = a + 1 : WScript.Echo Err.Number, x : Err.Clear\n"
     "a = 1E308 : x = a * 10 : WScript.Echo Err.Number, x : Err.Clear\n"
     "a = 2 : x = a - \"z\" : WScript.Echo Err.Number, x",
     "13 7\n6 7\n13 7\n"},
    {"TheVariableHeldAnythingBefore",
     "a = 1 : x = \"text\" : x = a + 2 : WScript.Echo TypeName(x), x\n"
     "x = Array(1, 2) : x = a + 2 : WScript.Echo TypeName(x), x\n"
     "On Error Resume Next\n"
     "a = Array(1, 2) : For Each e In a : a = e + 1 : Next : WScript.Echo Err.Number, TypeName(a)",
     "Integer 3\nInteger 3\n10 Variant()\n"},
    {"VariablesOfEveryKind",
     "Const K = 10\n"
     "Class Acc\n"
     "  Private n\n"
     "  Public Sub Add(v) : n = n + v : End Sub\n"
     "  Public Property Get Total : Total = n * K : End Property\n"
     "End Class\n"
     "Function Twice(v) : Twice = v + v : End Function\n"
     "Sub Bump(ByRef r, ByVal s) : r = r + 1 : s = s + 1 : End Sub\n"
     "g = 1 : g = g + K\n"
     "Set acc = New Acc : acc.Add 2 : acc.Add g\n"
     "c = 5 : d = 5 : Bump c, d\n"
     "Dim arr(1) : arr(0) = 4 : Bump arr(0), 0\n"
     "WScript.Echo g, acc.Total, Twice(21), c, d, arr(0)",
     "11 130 42 6 5 5\n"},
    // Locals of a procedure: the instruction that reads all three as slots.
    {"LocalsOfAProcedure",
     "Sub Q\n"
     "  Dim a, b, x\n"
     "  a = 100 : b = 27 : x = a + b : WScript.Echo TypeName(x), x\n"
     "  a = 32767 : b = 1 : x = a + b : WScript.Echo TypeName(x), x\n"
     "  a = 2147483647 : x = a + b : WScript.Echo TypeName(x), x\n"
     "  a = 1.5 : b = 70000 : x = a * b : WScript.Echo TypeName(x), x\n"
     "  x = b - a : WScript.Echo TypeName(x), x\n"
     "  a = 2 : b = 0.25 : x = a - b : WScript.Echo TypeName(x), x\n"
     "  a = \"3\" : b = 70000 : x = a + b : WScript.Echo TypeName(x), x\n"
     "  x = \"text\" : a = 2 : b = 3 : x = a * b : WScript.Echo TypeName(x), x\n"
     "  On Error Resume Next\n"
     "  a = 1E308 : b = 10 : x = a * b : WScript.Echo Err.Number, x\n"
     "End Sub\nQ",
     "Integer 127\nLong 32768\nDouble 2147483648\nDouble 105000\nDouble 69998.5\nDouble 1.75\n"
     "Double 70003\nInteger 6\n6 6\n"},
    {"ForStepsOfLocals",
     "Sub P\n"
     "  Dim i, n\n"
     "  For i = 32760 To 32770 Step 5 : n = n + 1 : Next : WScript.Echo TypeName(i), i, n\n"
     "  For i = 10 To 1 Step -3 : n = n + i : Next : WScript.Echo i, n\n"
     "  For i = 1 To 2 : i = i + 0.5 : Next : WScript.Echo TypeName(i), i\n"
     "  For i = 2147483640 To 2147483647 Step 4 : Next : WScript.Echo TypeName(i), i\n"
     "  n = 0 : For i = 100000 To 99990 Step -4 : n = n + 1 : Next : WScript.Echo TypeName(i), i, n\n"
     "  n = 0 : For i = 1 To 200000 Step 65536 : n = n + 1 : Next : WScript.Echo TypeName(i), i, n\n"
     "  n = 0 : For i = 70000 To 70002 : n = n + 1 : Next : WScript.Echo TypeName(i), i, n\n"
     "End Sub\nP",
     "Long 32775 3\n-2 25\nDouble 2.5\nDouble 2147483648\nLong 99988 3\nLong 262145 4\nLong 70003 3\n"},
    // "x = y + a(i)" of locals: elements of every kind, on either side of the sum.
    {"SumsOfAnElementOfLocals",
     "Class C : Public Default Property Get V : V = 5 : End Property : End Class\n"
     "Sub P\n"
     "  Dim a(3), i, s, t, d\n"
     "  a(0) = 1 : a(1) = \"x\" : a(2) = 2.5 : Set a(3) = New C\n"
     "  s = 0 : For i = 0 To 3 Step 2 : s = s + a(i) : Next : WScript.Echo TypeName(s), s\n"
     "  t = \"y\" : i = 1 : s = t + a(i) : WScript.Echo s : s = a(i) + t : WScript.Echo s\n"
     "  i = CInt(0) : s = CInt(32767) : s = s + a(i) : WScript.Echo TypeName(s), s\n"
     "  i = 3 : s = 1 : s = a(i) + s : WScript.Echo s\n"
     "  i = 0.4 : s = 1 : s = s + a(i) : WScript.Echo s\n"
     "  Set d = CreateObject(\"Scripting.Dictionary\") : d(\"k\") = 7 : i = \"k\" : s = 1 : s = s + d(i) : WScript.Echo s\n"
     "  i = 0 : a = s + a(i) : WScript.Echo TypeName(a), a\n"
     "  On Error Resume Next\n"
     "  Dim b(1) : i = 5 : s = 3 : s = s + b(i) : WScript.Echo Err.Number, s : Err.Clear\n"
     "  i = 0 : b(0) = Array(1) : s = s + b(i) : WScript.Echo Err.Number, s\n"
     "End Sub\nP",
     "Double 3.5\nyx\nxy\nLong 32768\n6\n2\n8\nInteger 9\n9 3\n13 3\n"},
};

class Interpreter : public ::testing::TestWithParam<Case> {};

TEST_P(Interpreter, GivesWhatTheGeneralInstructionsGive) {
  const Case& c = GetParam();
  EXPECT_EQ(vbscript::testing::runScript(c.script), c.expected) << c.script;
}

INSTANTIATE_TEST_SUITE_P(Rows, Interpreter, ::testing::ValuesIn(kInterpreterCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
