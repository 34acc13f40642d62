#include "recording_host.h"

#include "report/script/script.h"

#include <QTest>

using report::Script;
using report::ScriptHost;
using report::Value;

namespace {

// Runs `function Test` of a program and describes its result ("Kind:text"), or the error text.
QString runTest(const QString& source, RecordingHost& host) {
    Script script;
    script.setFormatSettings(report::FormatSettings());
    const auto errors = script.compile(source);
    if (!errors.isEmpty())
        return errors.front().text();
    if (!script.hasProcedure(u"Test"))
        return QStringLiteral("no Test");
    const auto result = script.runProcedure(u"Test", host);
    return result.ok() ? describe(result.value) : result.error->text();
}

QString function(const QString& body, const QString& declarations = {}) {
    return declarations + QStringLiteral("\nfunction Test: Variant;\n") + body +
           QStringLiteral("\nbegin\nend.");
}

} // namespace

class ScriptLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void programs_data();
    void programs();
    void syntaxErrors_data();
    void syntaxErrors();
    void runtimeErrors_data();
    void runtimeErrors();
    void globalsPersistBetweenEvents();
    void mainBlockRunsOnceWhenAsked();
    void absentEventRunsNothing();
    void hostObjectsPropertiesAndMethods();
    void withResolvesMembersOfTheObject();
    void fieldReferencesReachTheHostAsWritten();
    void reportVariables();
    void failedCompileLeavesEmptyScript();
};

void ScriptLanguageTest::programs_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("precedence") << function("begin Result := 2 + 3 * 4 - 10 div 3; end;")
                                << "Integer:11";
    QTest::newRow("parentheses and unary minus")
        << function("begin Result := -(2 + 3) * -2; end;") << "Integer:10";
    QTest::newRow("real division") << function("begin Result := 7 / 2; end;") << "Float:3.5";
    QTest::newRow("mod and negative div")
        << function("begin Result := IntToStr(-7 div 2) + ' ' + IntToStr(-7 mod 2); end;")
        << "String:-3 -1";
    QTest::newRow("relational below additive")
        << function("begin Result := 1 + 2 = 3; end;") << "Boolean:True";
    QTest::newRow("and binds tighter than or")
        << function("begin Result := True or False and False; end;") << "Boolean:True";
    QTest::newRow("not on integers is bitwise")
        << function("begin Result := not 0; end;") << "Integer:-1";
    QTest::newRow("shl shr xor") << function("begin Result := (1 shl 4) or (256 shr 4) xor 3; end;")
                                 << "Integer:19";
    QTest::newRow("short circuit and")
        << function("var x: Integer;\nbegin x := 0; Result := (x <> 0) and (10 div x > 1); end;")
        << "Boolean:False";
    QTest::newRow("short circuit or")
        << function("var x: Integer;\nbegin x := 0; Result := (x = 0) or (10 div x > 1); end;")
        << "Boolean:True";
    QTest::newRow("string concatenation")
        << function("begin Result := 'Y.B. ' + IntToStr(12) + #33; end;") << "String:Y.B. 12!";
    QTest::newRow("quote doubling and char codes")
        << function("begin Result := 'it''s'#32'ok'#$21; end;") << "String:it's ok!";
    QTest::newRow("string comparison is case-sensitive")
        << function("begin Result := ('Yerli' = 'yerli') or ('Yerli' = 'Yerli ') ; end;")
        << "Boolean:False";
    QTest::newRow("string ordering")
        << function("begin Result := ('B' < 'a') and ('abc' < 'abd') and ('ab' < 'abc'); end;")
        << "Boolean:True";
    QTest::newRow("text that is a number adds as a number")
        << function("begin Result := '5' + 1; end;") << "Integer:6";
    QTest::newRow("number text compares as a number")
        << function("begin Result := '10' > 9; end;") << "Boolean:True";
    QTest::newRow("integer overflow wraps")
        << function("var i: Int64;\nbegin i := 9223372036854775807; Result := i + 1; end;")
        << "Integer:-9223372036854775808";
    QTest::newRow("typed assignment converts")
        << function(
               "var i: Integer; s: string; d: Double;\n"
               "begin i := '42'; s := 7; d := 3; Result := s + IntToStr(i) + FloatToStr(d / 2);"
               " end;")
        << "String:7421.5";
    QTest::newRow("float to integer rounds to even")
        << function("var i, j: Integer;\nbegin i := 2.5; j := 3.5; Result := i * 10 + j; end;")
        << "Integer:24";
    QTest::newRow("defaults of declared types")
        << function("var s: string; i: Integer; b: Boolean; v: Variant;\n"
                    "begin Result := (s = '') and (i = 0) and not b and VarIsNull(v); end;")
        << "Boolean:True";
    QTest::newRow("if else chain")
        << function("var i: Integer;\nbegin i := 8;\n if i = 13 then Result := 'a'\n"
                    " else if i = 8 then Result := 'b'\n else Result := 'c'; end;")
        << "String:b";
    QTest::newRow("dangling else belongs to the inner if")
        << function("begin Result := 0; if True then if False then Result := 1 else Result := 2;"
                    " end;")
        << "Integer:2";
    QTest::newRow("case with lists ranges and else")
        << function("var i: Integer; s: string;\nbegin s := '';\n for i := 0 to 9 do\n"
                    "  case i of\n   0: s := s + 'z';\n   1, 3: s := s + 'o';\n"
                    "   4..6: s := s + 'm';\n  else\n   s := s + '.';\n  end;\n Result := s; end;")
        << "String:zo.ommm...";
    QTest::newRow("case on strings")
        << function("var s: string;\nbegin s := 'EAN';\n case s of\n  'ean': Result := 1;\n"
                    "  'EAN': Result := 2;\n else Result := 3;\n end; end;")
        << "Integer:2";
    QTest::newRow("for downto with break and continue")
        << function("var i: Integer; s: string;\nbegin\n for i := 10 downto 1 do begin\n"
                    "  if i mod 2 = 0 then continue;\n  if i < 4 then break;\n"
                    "  s := s + IntToStr(i);\n end;\n Result := s; end;")
        << "String:975";
    QTest::newRow("for runs no times when the range is empty")
        << function("var i, n: Integer;\nbegin n := 0; for i := 5 to 1 do n := n + 1;"
                    " Result := n; end;")
        << "Integer:0";
    QTest::newRow("for evaluates its limit once")
        << function("var i, n, m: Integer;\nbegin n := 3; m := 0;\n"
                    " for i := 1 to n do begin n := 10; m := m + 1; end; Result := m; end;")
        << "Integer:3";
    QTest::newRow("while and repeat")
        << function("var i, n: Integer;\nbegin i := 0; n := 0;\n while i < 5 do i := i + 1;\n"
                    " repeat n := n + i; i := i - 1; until i = 0;\n Result := n; end;")
        << "Integer:15";
    QTest::newRow("repeat continue goes to the test")
        << function("var i, n: Integer;\nbegin i := 0; n := 0;\n repeat\n  i := i + 1;\n"
                    "  if i = 2 then continue;\n  n := n + i;\n until i >= 4;\n Result := n; end;")
        << "Integer:8";
    QTest::newRow("recursion and function-name result")
        << function("begin Result := Fact(10); end;",
                    "function Fact(n: Integer): Integer;\nbegin\n if n <= 1 then Fact := 1\n"
                    " else Fact := n * Fact(n - 1);\nend;")
        << "Integer:3628800";
    QTest::newRow("var parameters")
        << function("var a, b: string;\nbegin a := 'x'; b := 'y'; Swap(a, b); Result := a + b;"
                    " end;",
                    "procedure Swap(var x, y: string);\nvar t: string;\n"
                    "begin t := x; x := y; y := t; end;")
        << "String:yx";
    QTest::newRow("value parameters are copies")
        << function("var a: Integer;\nbegin a := 1; Bump(a); Result := a; end;",
                    "procedure Bump(n: Integer);\nbegin n := n + 1; end;")
        << "Integer:1";
    QTest::newRow("exit leaves the routine")
        << function("begin Result := 'before'; if True then Exit; Result := 'after'; end;")
        << "String:before";
    QTest::newRow("exit with a value")
        << function("begin Exit(42); Result := 0; end;") << "Integer:42";
    QTest::newRow("forward declaration")
        << function("begin Result := Twice(4); end;",
                    "function Twice(n: Integer): Integer; forward;\n"
                    "function Twice(n: Integer): Integer;\nbegin Result := n * 2; end;")
        << "Integer:8";
    QTest::newRow("procedure call without parentheses")
        << function("begin Result := Counter; Tick; Tick; Result := Counter; end;",
                    "var Counter: Integer;\nprocedure Tick;\nbegin Counter := Counter + 1; end;")
        << "Integer:2";
    QTest::newRow("constants") << function(
                                      "begin Result := Greeting + ' ' + IntToStr(Limit * 2); end;",
                                      "const\n Limit = 10 + 5;\n Greeting = 'Merhaba';")
                               << "String:Merhaba 30";
    QTest::newRow("local constants and initialised variables")
        << function("const Step = 3;\nvar n: Integer = 4;\nbegin Result := n * Step; end;")
        << "Integer:12";
    QTest::newRow("try except catches division by zero")
        << function("var i: Integer;\nbegin i := 0;\n try\n  Result := 1 div i;\n except\n"
                    "  Result := 'caught: ' + ExceptionMessage;\n end; end;")
        << "String:caught: Division by zero";
    QTest::newRow("try finally runs on exit")
        << function("begin\n try\n  Result := 'body';\n  Exit;\n finally\n"
                    "  Result := Result + '+finally';\n end;\n Result := 'after'; end;")
        << "String:body+finally";
    QTest::newRow("finally runs on break and the loop ends")
        << function("var i: Integer; s: string;\nbegin\n for i := 1 to 5 do\n  try\n"
                    "   if i = 3 then break;\n   s := s + IntToStr(i);\n  finally\n"
                    "   s := s + '.';\n  end;\n Result := s; end;")
        << "String:1.2..";
    QTest::newRow("an error passes through finally to an outer except")
        << function("var s: string;\nbegin\n try\n  try\n   raise Exception.Create('boom');\n"
                    "  finally\n   s := 'cleaned ';\n  end;\n except\n"
                    "  s := s + ExceptionMessage;\n end;\n Result := s; end;")
        << "String:cleaned boom";
    QTest::newRow("an error unwinds calls to the handler")
        << function("begin\n try\n  Result := Inner(0);\n except\n"
                    "  Result := 'handled ' + ExceptionMessage;\n end; end;",
                    "function Inner(n: Integer): Integer;\nbegin Result := 10 div n; end;")
        << "String:handled Division by zero";
    QTest::newRow("raise again from an except block")
        << function("begin\n try\n  try\n   raise 'first';\n  except\n   raise;\n  end;\n"
                    " except\n  Result := 'outer ' + ExceptionMessage;\n end; end;")
        << "String:outer first";
    QTest::newRow("set membership of enumeration constants")
        << function("begin Result := (fsBold in [fsBold, fsItalic]) and not (fsUnderline in"
                    " [fsBold, fsItalic]); end;")
        << "Boolean:True";
    QTest::newRow("membership in a literal of characters and ranges")
        << function("var s: string; i, n: Integer;\nbegin s := 'a1-B9'; n := 0;\n"
                    " for i := 1 to Length(s) do\n  if s[i] in ['0'..'9', '-'] then n := n + 1;\n"
                    " Result := n; end;")
        << "Integer:3";
    QTest::newRow("set values combine")
        << function("var s: Variant;\nbegin s := [fsBold] + [fsUnderline];"
                    " Result := (fsUnderline in s) and (s = [fsUnderline, fsBold]) and"
                    " ([fsBold] <= s); end;")
        << "Boolean:True";
    QTest::newRow("string index read and write")
        << function("var s: string;\nbegin s := 'kedi'; s[1] := 'K'; Result := s + s[4]; end;")
        << "String:Kedii";
    QTest::newRow("inc dec delete insert")
        << function("var i: Integer; s: string;\nbegin i := 5; Inc(i); Inc(i, 10); Dec(i, 2);\n"
                    " s := 'abcdef'; Delete(s, 2, 3); Insert('XY', s, 2);\n"
                    " Result := s + IntToStr(i); end;")
        << "String:aXYef14";
    QTest::newRow("typecasts")
        << function("begin Result := IntToStr(Integer('12') + Byte(300) + Ord(Boolean(1)))"
                    " + String(5) + Char(65); end;")
        << "String:575A";
    QTest::newRow("object typecasts change nothing")
        << function("begin Result := TSomeView(Memo1).Text; end;") << "String:memo";
    QTest::newRow("nil and assigned")
        << function("var o: TObject;\nbegin Result := not Assigned(o) and (o = nil); end;")
        << "Boolean:True";
    QTest::newRow("keywords and names ignore letter case")
        << function("VAR I: INTEGER;\nBEGIN i := 3; RESULT := LENGTH('abc') + I; End;")
        << "Integer:6";
    QTest::newRow("comments of three kinds")
        << function("begin { one } Result := 1 (* two *) + // three\n 2; end;") << "Integer:3";
}

void ScriptLanguageTest::programs() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    RecordingHost host;
    QCOMPARE(runTest(source, host), expected);
}

void ScriptLanguageTest::syntaxErrors_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing semicolon") << "begin\n  a := 1\n  b := 2\nend."
                                       << "Line 3, column 3: ';' expected";
    QTest::newRow("missing then") << "begin\n  if a = 1 a := 2;\nend."
                                  << "Line 2, column 12: 'then' expected";
    QTest::newRow("missing expression") << "procedure P;\nbegin\n  x := ;\nend;\nbegin end."
                                        << "Line 3, column 8: Expression expected";
    QTest::newRow("missing end") << "begin\n  while True do begin end\n"
                                 << "Line 3, column 1: 'end' expected";
    QTest::newRow("missing final dot") << "begin end"
                                       << "Line 1, column 10: '.' expected";
    QTest::newRow("unterminated string") << "begin\n  s := 'abc;\nend."
                                         << "Line 2, column 8: Unterminated string";
    QTest::newRow("unterminated comment") << "begin\n{ no end\nend."
                                          << "Line 2, column 1: Unterminated comment";
    QTest::newRow("equals instead of assignment") << "var i: Integer;\nbegin i = 1; end."
                                                  << "Line 2, column 9: ':=' expected";
    QTest::newRow("missing type") << "var i;\nbegin end."
                                  << "Line 1, column 6: ':' expected";
    QTest::newRow("unknown character") << "begin\n  x := 1 ? 2;\nend."
                                       << "Line 2, column 10: Unexpected character '?'";
    QTest::newRow("too many arguments")
        << "function F: Integer;\nbegin Result := 1; end;\nbegin\n  F(1);\nend."
        << "Line 4, column 3: Too many actual parameters for 'F'";
    QTest::newRow("missing arguments of a builtin") << "begin\n  x := Copy('abc');\nend."
                                                    << "Line 2, column 8: Not enough actual "
                                                       "parameters for 'Copy'";
    QTest::newRow("procedure used as a value")
        << "procedure P;\nbegin end;\nbegin\n  x := P;\nend."
        << "Line 4, column 8: 'P' is a procedure and gives no value";
    QTest::newRow("break outside a loop") << "begin\n  break;\nend."
                                          << "Line 2, column 3: 'Break' outside of a loop";
    QTest::newRow("duplicate global") << "var a: Integer;\n    a: string;\nbegin end."
                                      << "Line 2, column 5: Duplicate identifier 'a'";
    QTest::newRow("assignment to a constant") << "const C = 1;\nbegin\n  C := 2;\nend."
                                              << "Line 3, column 3: Left side cannot be "
                                                 "assigned to";
    QTest::newRow("var argument that is not a variable")
        << "begin\n  Inc(5);\nend."
        << "Line 2, column 7: Left side cannot be assigned to";
    QTest::newRow("forward without a body")
        << "procedure P; forward;\nbegin\n  P;\nend."
        << "Line 1, column 11: Unsatisfied forward declaration 'P'";
    QTest::newRow("nested procedure")
        << "procedure A;\n  procedure B;\n  begin end;\nbegin end;\nbegin end."
        << "Line 2, column 3: Nested procedures are not supported";
    QTest::newRow("constant that is not constant") << "const C = Length('x');\nbegin end."
                                                   << "Line 1, column 11: Constant expression "
                                                      "expected";
}

void ScriptLanguageTest::syntaxErrors() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    Script script;
    const auto errors = script.compile(source);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.front().kind, report::ScriptError::Kind::Syntax);
    QCOMPARE(errors.front().text(), expected);
}

void ScriptLanguageTest::runtimeErrors_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("expected");

    QTest::newRow("division by zero in an event")
        << "procedure BarCode1OnBeforePrint(Sender: TObject);\nvar i: Integer;\nbegin\n"
           "  i := 0;\n  i := 5 div i;\nend;\nbegin end."
        << "BarCode1OnBeforePrint"
        << "BarCode1OnBeforePrint: line 5: Division by zero";
    QTest::newRow("real division by zero") << "procedure P;\nbegin\n  x := 1 / 0;\nend;\nbegin end."
                                           << "P"
                                           << "P: line 3: Division by zero";
    QTest::newRow("unknown identifier") << "procedure Foo;\nbegin\n  Undefined := 1;\nend;\n"
                                           "begin end."
                                        << "Foo"
                                        << "Foo: line 3: Unknown identifier 'Undefined'";
    QTest::newRow("unknown function")
        << "procedure Foo;\nbegin\n  DoSomething(1, 2);\nend;\nbegin end."
        << "Foo"
        << "Foo: line 3: Unknown identifier 'DoSomething'";
    QTest::newRow("type mismatch")
        << "procedure Foo;\nvar s: string;\nbegin\n  s := 'a' + True;\nend;\nbegin end."
        << "Foo"
        << "Foo: line 4: Incompatible types: 'String' and 'Boolean'";
    QTest::newRow("text that is no number in arithmetic")
        << "procedure Foo;\nbegin\n  x := 'Y.B. ' + 5;\nend;\nbegin end."
        << "Foo"
        << "Foo: line 3: Could not convert 'Y.B. ' to a number";
    QTest::newRow("conversion of a declared variable")
        << "procedure Foo;\nvar i: Integer;\nbegin\n  i := 'abc';\nend;\nbegin end."
        << "Foo"
        << "Foo: line 4: 'abc' is not a valid integer value";
    QTest::newRow("condition that is not boolean")
        << "procedure Foo;\nbegin\n  if 'abc' then Exit;\nend;\nbegin end."
        << "Foo"
        << "Foo: line 3: Boolean expected, got 'abc'";
    QTest::newRow("string index out of range")
        << "procedure Foo;\nvar s: string;\nbegin\n  s := 'ab';\n  s := s[3];\nend;\nbegin end."
        << "Foo"
        << "Foo: line 5: String index 3 out of range 1..2";
    QTest::newRow("unknown dataset") << "procedure Foo;\nbegin\n  x := <Stok.\"adi\">;\nend;\n"
                                        "begin end."
                                     << "Foo"
                                     << "Foo: line 3: Unknown dataset 'Stok'";
    QTest::newRow("unknown property") << "procedure Foo;\nbegin\n  Memo1.Colour := 1;\nend;\n"
                                         "begin end."
                                      << "Foo"
                                      << "Foo: line 3: Unknown property 'Colour'";
    QTest::newRow("property the host refuses")
        << "procedure Foo;\nbegin\n  Memo1.ReadOnly := True;\nend;\nbegin end."
        << "Foo"
        << "Foo: line 3: ReadOnly cannot be set";
    QTest::newRow("member of nil") << "procedure Foo(Sender: TObject);\nbegin\n"
                                      "  Sender.Visible := False;\nend;\nbegin end."
                                   << "Foo"
                                   << "Foo: line 3: Object expected before '.Visible', got nil";
    QTest::newRow("error inside a called function names that function")
        << "function Half(n: Integer): Integer;\nbegin\n  Result := n div 0;\nend;\n"
           "procedure Ev;\nbegin\n  Half(4);\nend;\nbegin end."
        << "Ev"
        << "Half: line 3: Division by zero";
    QTest::newRow("uncaught raise") << "procedure Foo;\nbegin\n  raise Exception.Create("
                                       "'Barkod eksik');\nend;\nbegin end."
                                    << "Foo"
                                    << "Foo: line 3: Barkod eksik";
    QTest::newRow("builtin failure")
        << "procedure Foo;\nbegin\n  x := StrToInt('12a');\nend;\nbegin end."
        << "Foo"
        << "Foo: line 3: '12a' is not a valid integer value";
    QTest::newRow("main block") << "begin\n  x := 1 div 0;\nend."
                                << ""
                                << "Main block: line 2: Division by zero";
}

void ScriptLanguageTest::runtimeErrors() {
    QFETCH(QString, source);
    QFETCH(QString, procedure);
    QFETCH(QString, expected);
    Script script;
    QVERIFY(script.compile(source).isEmpty());
    RecordingHost host;
    const auto result =
        procedure.isEmpty() ? script.runMain(host) : script.runProcedure(procedure, host);
    QVERIFY(!result.ok());
    QCOMPARE(result.error->kind, report::ScriptError::Kind::Runtime);
    QCOMPARE(result.error->text(), expected);
}

void ScriptLanguageTest::globalsPersistBetweenEvents() {
    Script script;
    QVERIFY(script
                .compile("var n: Integer;\nprocedure Count(Sender: TObject);\nbegin n := n + 1;"
                         " end;\nbegin n := 100; end.")
                .isEmpty());
    RecordingHost host;
    QVERIFY(script.runMain(host).ok());
    for (int i = 0; i < 3; ++i)
        QVERIFY(script.runProcedure(u"count", host).ok());
    QCOMPARE(describe(*script.globalValue(u"N")), QStringLiteral("Integer:103"));
    script.resetGlobals();
    QCOMPARE(describe(*script.globalValue(u"n")), QStringLiteral("Integer:0"));
    QVERIFY(script.setGlobalValue(u"n", Value::string("7")));
    QCOMPARE(describe(*script.globalValue(u"n")), QStringLiteral("Integer:7"));
    QVERIFY(!script.setGlobalValue(u"n", Value::string("seven")));
    QVERIFY(!script.setGlobalValue(u"missing", Value::integer(1)));
}

void ScriptLanguageTest::mainBlockRunsOnceWhenAsked() {
    Script script;
    QVERIFY(script.compile("begin ShowMessage('main'); end.").isEmpty());
    RecordingHost host;
    QVERIFY(host.messages.isEmpty());
    QVERIFY(script.runMain(host).ok());
    QCOMPARE(host.messages, QStringList{"main"});

    for (const char* empty : {"", "begin end.", "  // nothing\n", "var x: Integer;"}) {
        Script blank;
        QVERIFY2(blank.compile(QString::fromLatin1(empty)).isEmpty(), empty);
        QVERIFY(blank.runMain(host).ok());
        QVERIFY(blank.procedureNames().isEmpty());
    }
}

void ScriptLanguageTest::absentEventRunsNothing() {
    Script script;
    QVERIFY(script
                .compile("procedure BarCode1OnBeforePrint(Sender: TObject);\nbegin\n"
                         "  ShowMessage('ran');\nend;\nbegin end.")
                .isEmpty());
    QVERIFY(script.hasProcedure(u"barcode1onbeforeprint"));
    QVERIFY(!script.hasProcedure(u"Page1OnBeforePrint"));
    RecordingHost host;
    const auto result = script.runProcedure(u"Page1OnBeforePrint", host);
    QVERIFY(result.ok());
    QVERIFY(host.messages.isEmpty());
    QVERIFY(script.runProcedure(u"BARCODE1ONBEFOREPRINT", host).ok());
    QCOMPARE(host.messages, QStringList{"ran"});
}

void ScriptLanguageTest::hostObjectsPropertiesAndMethods() {
    Script script;
    QVERIFY(
        script
            .compile("procedure Ev(Sender: TObject);\nbegin\n"
                     "  Memo1.Font.Color := clRed;\n"
                     "  Memo1.Font.Style := [fsBold, fsUnderline];\n"
                     "  Memo1.Memo.Text := Memo1.Text + '!';\n"
                     "  Memo1.Left := Memo1.Left + 5;\n"
                     "  TObject(Sender).Visible := False;\n"
                     "  if fsBold in Memo1.Font.Style then Memo1.Height := Engine.Sum(1, 2, 3);\n"
                     "  Memo1.Memo.Clear;\n"
                     "  Engine.Stop;\n"
                     "end;\nbegin end.")
            .isEmpty());
    RecordingHost host;
    const Value sender = Value::object(*host.findObject(u"PictureYerli"));
    const auto result = script.runProcedure(u"Ev", host, std::span(&sender, 1));
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QCOMPARE(host.propertySets,
             QStringList({"Memo1.Font.Color=Integer:255", "Memo1.Font.Style=Set:[0,2]",
                          "Memo1.Memo.Text=String:memo!", "Memo1.Left=Integer:15",
                          "PictureYerli.Visible=Boolean:False", "Memo1.Height=Integer:6"}));
    QCOMPARE(host.methodCalls, QStringList({"Engine.Sum(Integer:1, Integer:2, Integer:3)",
                                            "Memo1.Memo.Clear()", "Engine.Stop()"}));
}

void ScriptLanguageTest::withResolvesMembersOfTheObject() {
    Script script;
    QVERIFY(script
                .compile("var Left: Integer;\nprocedure Ev;\nbegin\n  Left := 1;\n"
                         "  with Memo1 do begin\n    Visible := False;\n    Font.Color := clBlue;\n"
                         "    Text := Text + IntToStr(Left);\n    Memo.Clear;\n  end;\nend;\n"
                         "begin end.")
                .isEmpty());
    RecordingHost host;
    const auto result = script.runProcedure(u"Ev", host);
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    // The global Left wins over the memo's Left; the rest are the memo's members.
    QCOMPARE(host.propertySets,
             QStringList({"Memo1.Visible=Boolean:False", "Memo1.Font.Color=Integer:16711680",
                          "Memo1.Text=String:memo1"}));
    QCOMPARE(host.methodCalls, QStringList{"Memo1.Memo.Clear()"});
}

void ScriptLanguageTest::fieldReferencesReachTheHostAsWritten() {
    Script script;
    QVERIFY(script
                .compile("function Test: string;\nbegin\n"
                         "  Result := <dataetiket.\"barkod\"> + '|' + <DataEtiket.\"Barkod\"> +"
                         " '|' + <barkodUserDataSet.\"barkod\">;\nend;\nbegin end.")
                .isEmpty());
    RecordingHost host;
    host.fields.insert("barkod", "8690000000005");
    const auto result = script.runProcedure(u"Test", host);
    QVERIFY(result.ok());
    QCOMPARE(result.value.stringValue(), QStringLiteral("8690000000005||8690000000005"));
    QCOMPARE(host.fieldRequests,
             QStringList({"dataetiket|barkod", "DataEtiket|Barkod", "barkodUserDataSet|barkod"}));
}

void ScriptLanguageTest::reportVariables() {
    Script script;
    QVERIFY(script
                .compile("function Test: Variant;\nbegin\n  Total := Total + 1;\n"
                         "  Result := <Total> * 10 + <Page#>;\nend;\nbegin end.")
                .isEmpty());
    RecordingHost host;
    host.variables.insert("total", Value::integer(4));
    host.variables.insert("page#", Value::integer(2));
    const auto result = script.runProcedure(u"Test", host);
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QCOMPARE(describe(result.value), QStringLiteral("Integer:52"));
    QCOMPARE(describe(host.variables.value("total")), QStringLiteral("Integer:5"));
}

void ScriptLanguageTest::failedCompileLeavesEmptyScript() {
    Script script;
    QVERIFY(script.compile("procedure A;\nbegin end;\nbegin end.").isEmpty());
    QVERIFY(script.hasProcedure(u"A"));
    QCOMPARE(script.compile("procedure A;\nbegin end;\nprocedure B;\nbegin x := ; end;\n").size(),
             1);
    QVERIFY(!script.hasProcedure(u"A"));
    QVERIFY(!script.hasProcedure(u"B"));
    RecordingHost host;
    QVERIFY(script.runMain(host).ok());
}

QTEST_GUILESS_MAIN(ScriptLanguageTest)
#include "tst_script_language.moc"
