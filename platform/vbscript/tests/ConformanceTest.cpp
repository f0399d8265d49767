// How the language and its library behave on Windows where a reasonable
// implementation could easily differ: each row is a short script and what it
// prints there. Most rows run under On Error Resume Next and print Err.Number.
#include <gtest/gtest.h>

#include "TestHost.h"

namespace {

using Case = vbscript::testing::ScriptRow;

constexpr const char* kResume = "On Error Resume Next\n";

const Case kConformanceCases[] = {
    // Status codes of the dispatch range raised by a script become the language's numbers.
    {"RaiseDispatchStatus",
     "Err.Raise &h80020004 : WScript.Echo Err.Number : Err.Clear\n"
     "Err.Raise &h80020011 : WScript.Echo Err.Number : Err.Clear\n"
     "Err.Raise &h8002000D : WScript.Echo Err.Number : Err.Clear\n"
     "Err.Raise &h80020001 : WScript.Echo Err.Number : Err.Clear\n"
     "Err.Raise &h80030002 : WScript.Echo Err.Number : Err.Clear\n"
     "Err.Raise &h800706BA : WScript.Echo Err.Number, Err.Description : Err.Clear\n"
     "Err.Raise &h80080005 : WScript.Echo Err.Number",
     "448\n451\n10\n430\n432\n462 The remote server machine does not exist or is unavailable\n429\n"},
    // "#TRUE#" is how a Boolean is written, not a number.
    {"BooleanTextIsNoNumber",
     "x = CInt(\"#TRUE#\") : WScript.Echo Err.Number : Err.Clear\n"
     "x = CByte(\" #false# \") : WScript.Echo Err.Number : Err.Clear\n"
     "WScript.Echo CBool(\"#TRUE#\"), Not \"#FALSE#\"",
     "13\n13\nTrue -1\n"},
    {"ExecuteAndGetRefArguments",
     "Execute \"x = \" : WScript.Echo Err.Number, Err.Description : Err.Clear\n"
     "Execute 42 : WScript.Echo Err.Number : Err.Clear\n"
     "Set r = GetRef(123) : WScript.Echo Err.Number",
     "1002 Syntax error\n13\n13\n"},
    {"NullArguments",
     "x = InStrRev(Null, \"a\") : WScript.Echo Err.Number : Err.Clear\n"
     "x = FormatNumber(Null) : WScript.Echo Err.Number : Err.Clear\n"
     "x = Escape(Null) : WScript.Echo Err.Number : Err.Clear\n"
     "x = Filter(Null, \"a\") : WScript.Echo Err.Number : Err.Clear\n"
     "x = DateValue(Null) : WScript.Echo Err.Number : Err.Clear\n"
     "x = Join(Null) : WScript.Echo Err.Number",
     "94\n13\n94\n94\n94\n94\n"},
    {"EmptyInLogicalOperatorsIsLong",
     "WScript.Echo TypeName(Empty And CInt(5)), TypeName(Not Empty), Not Empty, TypeName(Empty Or CByte(1)), "
     "TypeName(Empty And Empty), TypeName(CInt(1) And CInt(1))",
     "Long Long -1 Long Long Integer\n"},
    {"ExecuteGlobalRedeclarations",
     "ExecuteGlobal \"Dim a()\" : WScript.Echo Err.Number : Err.Clear\n"
     "ExecuteGlobal \"Dim a()\" : WScript.Echo Err.Number : Err.Clear\n"
     "Const c = 26 : ExecuteGlobal \"Dim c\" : WScript.Echo Err.Number",
     "0\n13\n0\n"},
    // A conversion as a statement has nowhere to put its value, once it has one.
    {"CallOfABuiltinFunction",
     "Call CInt(1) : WScript.Echo Err.Number : Err.Clear\n"
     "Call CInt(\"\") : WScript.Echo Err.Number : Err.Clear\n"
     "Call CDate(Null) : WScript.Echo Err.Number : Err.Clear\n"
     "CStr(Null) : WScript.Echo Err.Number : Err.Clear\n"
     "CLng \"x\" : WScript.Echo Err.Number : Err.Clear\n"
     "CStr 1 : WScript.Echo Err.Number",
     "458\n13\n94\n94\n13\n458\n"},
    {"SubCalledWithALeadingDotNumber", "Sub S(x) : WScript.Echo x : End Sub\nS.5\nS .25", "0.5\n0.25\n"},
    {"ErrRaiseArguments",
     "Err.Raise : WScript.Echo Err.Number : Err.Clear\n"
     "Err.Raise &h10000& : WScript.Echo Err.Number : Err.Clear\n"
     "Err.Raise 1, \"src\", \"desc\" : Err.Raise 5 : WScript.Echo Err.Number, Err.Source, Err.Description : Err.Clear\n"
     "Err.Raise 5 : WScript.Echo Err.Description",
     "450\n5\n5 src desc\nInvalid procedure call or argument\n"},
    {"UBoundOfObjects",
     "Class C : Public Default Property Get V : V = Array(1, 2) : End Property : End Class\n"
     "x = UBound(Nothing) : WScript.Echo Err.Number : Err.Clear\n"
     "Set o = New C : WScript.Echo UBound(o), Err.Number",
     "91\n1 0\n"},
    {"IndexOnAScalarProperty",
     "Class D : Public p : End Class\nSet o = New D : o.p = 5 : x = o.p(0) : WScript.Echo Err.Number", "438\n"},
    // Up to four hex digits are an Integer with its sign bit; a trailing '&' reads them as a Long.
    {"HexLiteralTypes",
     "WScript.Echo TypeName(&h10&), TypeName(&H8000), &H8000, &HFFFF, TypeName(&hFFFFFFFF&), &hFFFFFFFF, "
     "TypeName(&H10000&)\n"
     "WScript.Echo &HFF00, &HFFFF + 1, TypeName(&HFFFF), &H8000&, TypeName(&H8000&), &HFFFF&, &H10000, "
     "&H1234 And &HFF00, &O177777",
     "Integer Integer -32768 -1 Integer -1 Long\n-256 0 Integer 32768 Long 65535 65536 4608 -1\n"},
    {"ByteOperationsAndLimits",
     "WScript.Echo CByte(170) Imp Null, IsNull(True Imp Null), False Imp Null, TypeName(AscB(\"a\"))\n"
     "x = ChrB(256) : WScript.Echo Err.Number",
     "85 True True Byte\n6\n"},
    {"TextAgainstANumberThatIsNoLiteral",
     "Select Case 3\nCase \"test\" : WScript.Echo \"test\"\nCase 3 : WScript.Echo \"three\"\nEnd Select\n"
     "WScript.Echo \"abc\" = -5, \"abc\" > -5, Err.Number",
     "three\nFalse True 0\n"},
    // A failing Select value skips the whole statement; a failing collection reads as "not a
    // collection", after which the body is entered once as after any failing loop start.
    {"FailingSelectAndForEachExpressions",
     "Function T : Err.Raise 5 : End Function\n"
     "Select Case T()\nCase 1 : WScript.Echo \"one\"\nCase Else : WScript.Echo \"else\"\nEnd Select\n"
     "WScript.Echo \"after select\", Err.Number : Err.Clear\n"
     "For Each x In T() : WScript.Echo \"body\", Err.Number : Next\nWScript.Echo \"after loop\", Err.Number",
     "after select 5\nbody 5\nafter loop 451\n"},
    {"UserClassNamedRegExp",
     "Class RegExp : Public Function Test(s) : Test = \"mine\" : End Function : End Class\n"
     "Set r = New RegExp : WScript.Echo TypeName(r), r.Test(\"a\")",
     "RegExp mine\n"},
    // A class declared by a later text is the one New finds when it runs.
    {"UserClassNamedRegExpDeclaredLater",
     "Function F : Set F = New RegExp : End Function\n"
     "ExecuteGlobal \"Class RegExp : Public Function Test(s) : Test = \"\"mine\"\" : End Function : End Class\"\n"
     "WScript.Echo F().Test(\"a\")",
     "mine\n"},
    {"RegExpReplaceWithANonText",
     "Set r = New RegExp : r.Pattern = \"b\" : WScript.Echo r.Replace(\"abc\", True), r.Replace(\"abc\", 12)",
     "a-1c a12c\n"},
    {"ArrayDimLaterInTheScope",
     "Sub P : WScript.Echo TypeName(a) : Dim a(3) : WScript.Echo TypeName(a) : End Sub\nP\n"
     "WScript.Echo TypeName(b)\nDim b(3)\nWScript.Echo TypeName(b)",
     "Empty\nVariant()\nEmpty\nVariant()\n"},
    {"ParserForms",
     "WScript.Echo 2 >< 1, 2 => 1, 2 =< 1\nIf False Then :\nWScript.Echo \"ok\"\n"
     "Function F(x) : F = x * 2 : WScript.Echo \"F\", x : End Function\nCall (F)(3)\n"
     "Call (((F))) (4) : y = (F)(5) : WScript.Echo y, ((F))(6), Err.Number",
     "True True False\nok\nF 3\nF 4\nF 5\nF 6\n10 12 0\n"},
    {"PropertyLetTakesAnObject",
     "Class C : Property Let P(x) : WScript.Echo TypeName(x) : End Property : End Class\n"
     "Set o = New C : Set d = New C : o.P = d",
     "C\n"},
    // A Const is a value like a variable's in a comparison: only a number written there reads
    // the text as a number.
    {"ConstAgainstText",
     "Const C = 5 : WScript.Echo (\"abc\" = C), \"abc\" > C, Err.Number\n"
     "x = (\"abc\" = 5) : WScript.Echo Err.Number",
     "False True 0\n13\n"},
    {"ErrRaiseKeepsWhatItIsNotGiven",
     "Err.Raise 1, 2, \"desc\", \"hf\", 1 : Err.Raise 5\n"
     "WScript.Echo Err.Number, Err.Source, Err.Description, Err.HelpFile, Err.HelpContext",
     "5 2 desc hf 1\n"},
    {"IsNumericOfAnObject",
     "Class One : Public Default Property Get V : V = 1 : End Property : End Class\n"
     "Class Txt : Public Default Property Get V : V = \"x\" : End Property : End Class\n"
     "Class Plain : End Class\n"
     "WScript.Echo IsNumeric(New One), IsNumeric(New Txt), IsNumeric(New Plain), IsNumeric(Nothing), Err.Number",
     "True False False False 0\n"},
    {"SingleAgainstDouble",
     "WScript.Echo CSng(0.001 * 0.001) = 0.000001, CSng(0.1) = 0.1, 0.1 < CSng(0.1), CDbl(CSng(0.1)) = 0.1",
     "True True False False\n"},
    {"InStrOfAnEmptyText",
     "WScript.Echo InStr(\"\", \"\"), InStr(1, \"\", \"\"), InStr(\"a\", \"\"), InStr(2, \"ab\", \"\"), "
     "InStrB(\"\", \"\"), InStr(\"\", \"a\")",
     "0 0 1 2 0 0\n"},
    {"ArrayAgainstNull",
     "a = Array(1) : x = (a = Null) : WScript.Echo Err.Number : Err.Clear\n"
     "x = (Null <> a) : WScript.Echo Err.Number : Err.Clear\n"
     "x = (1 = Null) : WScript.Echo IsNull(x), Err.Number",
     "13\n13\nTrue 0\n"},
    // No running object or file is there to bind to; "" for the path makes a new object.
    {"GetObject",
     "Set g = GetObject(\"SAPGUI\") : WScript.Echo Err.Number, Err.Description : Err.Clear\n"
     "Set g = GetObject(, \"Scripting.Dictionary\") : WScript.Echo Err.Number : Err.Clear\n"
     "Set g = GetObject(\"\", \"Scripting.Dictionary\") : WScript.Echo Err.Number, TypeName(g)",
     "429 ActiveX component can't create object\n429\n0 Dictionary\n"},
    {"ExecuteTakesAnObjectsText",
     "Class T : Public Default Property Get V : V = \"n = n + 1\" : End Property : End Class\n"
     "Set o = New T : n = 0 : Execute o : ExecuteGlobal o : WScript.Echo n, Err.Number",
     "2 0\n"},
    {"EvalOfNoWholeExpression",
     "x = Eval(\"1 +\") : WScript.Echo Err.Number, Err.Description : Err.Clear\n"
     "x = Eval(\"\") : WScript.Echo Err.Number : Err.Clear\n"
     "x = Eval(\"(1\") : WScript.Echo Err.Number",
     "1002 Syntax error\n1002\n1006\n"},
};

class Conformance : public ::testing::TestWithParam<Case> {};

TEST_P(Conformance, PrintsWhatWindowsPrints) {
  const Case& c = GetParam();
  EXPECT_EQ(vbscript::testing::runScript(std::string(kResume) + c.script), c.expected) << c.script;
}

INSTANTIATE_TEST_SUITE_P(Rows, Conformance, ::testing::ValuesIn(kConformanceCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
