#include "recording_host.h"

#include "report/script/script.h"

#include <QTest>

using report::Script;

namespace {

QString runError(Script& script, const QString& procedure, RecordingHost& host) {
    const auto result = script.runProcedure(procedure, host);
    return result.ok() ? QStringLiteral("(no error)") : result.error->text();
}

QString repeated(const QString& piece, int count) {
    QString text;
    text.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A host whose variables are expressions of the script, as report variables are.
class ExpressionVariablesHost : public RecordingHost {
public:
    explicit ExpressionVariablesHost(Script& script)
        : m_script(script) {}

    QStringList nestedErrors;

    std::optional<report::Value> variable(QStringView name) override {
        QString expression;
        if (name.compare(u"Again", Qt::CaseInsensitive) == 0)
            expression = QStringLiteral("Again + 1");
        else if (name.compare(u"Spin", Qt::CaseInsensitive) == 0)
            expression = QStringLiteral("Busy");
        else
            return RecordingHost::variable(name);
        const auto result = m_script.evaluate(expression, *this);
        if (!result.ok()) {
            nestedErrors.append(result.error->message);
            return std::nullopt;
        }
        return result.value;
    }

private:
    Script& m_script;
};

} // namespace

// A template file may come from anyone: nothing in it may hang, crash or reach outside.
class ScriptSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void runawayLoopsEnd_data();
    void runawayLoopsEnd();
    void stepBudgetIsPerRun();
    void deepRecursionEnds_data();
    void deepRecursionEnds();
    void boundedRecursionRuns();
    void hostileNestingIsASyntaxError_data();
    void hostileNestingIsASyntaxError();
    void hostileExpressionNesting();
    void selfReferenceThroughTheHostEnds();
    void nestedRunsShareTheStepBudget();
    void cancelEndsTheRun();
    void noOutsideWorld_data();
    void noOutsideWorld();
    void stringsCannotGrowWithoutBound();
};

void ScriptSafetyTest::runawayLoopsEnd_data() {
    QTest::addColumn<QString>("body");

    QTest::newRow("while") << "while True do ;";
    QTest::newRow("repeat") << "repeat x := 1; until False;";
    QTest::newRow("long for") << "for i := 0 to MaxInt do x := x + 1;";
    QTest::newRow("caught and looping") << "while True do try x := 1 div 0; except end;";
    QTest::newRow("inside try except")
        << "try while True do ; except ShowMessage('swallowed'); end;";
    QTest::newRow("inside try finally")
        << "try while True do ; finally ShowMessage('finally'); end;";
}

void ScriptSafetyTest::runawayLoopsEnd() {
    QFETCH(QString, body);
    Script script;
    script.setStepLimit(100000);
    QVERIFY(
        script
            .compile("procedure Loop;\nvar i, x: Integer;\nbegin\n  " + body + "\nend;\nbegin end.")
            .isEmpty());
    RecordingHost host;
    QCOMPARE(runError(script, "Loop", host),
             QStringLiteral("Loop: line 4: Step limit of 100000 steps exceeded"));
    // The limit cannot be caught; finally blocks do not run after it.
    QVERIFY(host.messages.isEmpty());
}

void ScriptSafetyTest::stepBudgetIsPerRun() {
    Script script;
    QVERIFY(script
                .compile("procedure Work;\nvar i: Integer;\nbegin\n  for i := 1 to 3000 do ;\n"
                         "end;\nbegin end.")
                .isEmpty());
    QCOMPARE(script.stepLimit(), Script::kDefaultStepLimit);
    RecordingHost host;
    script.setStepLimit(40000);
    for (int run = 0; run < 5; ++run)
        QVERIFY(script.runProcedure(u"Work", host).ok());
    script.setStepLimit(10000);
    QCOMPARE(runError(script, "Work", host),
             QStringLiteral("Work: line 4: Step limit of 10000 steps exceeded"));
}

void ScriptSafetyTest::deepRecursionEnds_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("self") << "procedure R;\nbegin\n  R;\nend;\nbegin end."
                          << "R: line 3: Call depth limit of 256 exceeded";
    QTest::newRow("mutual")
        << "procedure B; forward;\nprocedure A;\nbegin\n  B;\nend;\nprocedure B;\nbegin\n  A;\n"
           "end;\nprocedure R;\nbegin\n  A;\nend;\nbegin end."
        << "A: line 4: Call depth limit of 256 exceeded";
    QTest::newRow("not caught")
        << "function F(n: Integer): Integer;\nbegin\n  try\n    Result := F(n + 1);\n  except\n"
           "    Result := -1;\n  end;\nend;\nprocedure R;\nbegin\n  F(0);\nend;\nbegin end."
        << "F: line 4: Call depth limit of 256 exceeded";
}

void ScriptSafetyTest::deepRecursionEnds() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    Script script;
    QVERIFY(script.compile(source).isEmpty());
    RecordingHost host;
    QCOMPARE(runError(script, "R", host), expected);
}

void ScriptSafetyTest::boundedRecursionRuns() {
    Script script;
    QVERIFY(script
                .compile("function Depth(n: Integer): Integer;\nbegin\n  if n = 0 then Result := 0"
                         " else Result := 1 + Depth(n - 1);\nend;\nbegin end.")
                .isEmpty());
    RecordingHost host;
    const report::Value arg = report::Value::integer(250);
    const auto result = script.runProcedure(u"Depth", host, std::span(&arg, 1));
    QVERIFY(result.ok());
    QCOMPARE(result.value.integerValue(), 250);
    script.setCallDepthLimit(1000);
    const report::Value deeper = report::Value::integer(900);
    QCOMPARE(script.runProcedure(u"Depth", host, std::span(&deeper, 1)).value.integerValue(), 900);
}

void ScriptSafetyTest::hostileNestingIsASyntaxError_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");

    const int n = 20000;
    QTest::newRow("parentheses") << "begin x := " + repeated("(", n) + "1" + repeated(")", n) +
                                        "; end."
                                 << "Nesting too deep";
    QTest::newRow("blocks") << repeated("begin ", n) + repeated("end ", n - 1) + "end."
                            << "Nesting too deep";
    QTest::newRow("if chain") << "begin " + repeated("if True then ", n) + "x := 1; end."
                              << "Nesting too deep";
    QTest::newRow("else if chain")
        << "begin if False then x := 0 " + repeated("else if False then x := 0 ", n) + "; end."
        << "Nesting too deep";
    QTest::newRow("long sum") << "begin x := 1" + repeated(" + 1", n) + "; end."
                              << "Expression too complex";
    QTest::newRow("not chain") << "begin x := " + repeated("not ", n) + "True; end."
                               << "Nesting too deep";
    QTest::newRow("member chain") << "begin x := Memo1" + repeated(".Font", n) + "; end."
                                  << "Expression too complex";
    QTest::newRow("set brackets") << "begin x := " + repeated("[", n) + repeated("]", n) + "; end."
                                  << "Nesting too deep";
    QTest::newRow("too long") << "begin x := '" + repeated("x", 1 << 20) + "'; end."
                              << "Script too long (more than 1048576 characters)";
    QTest::newRow("call arguments")
        << "begin x := " + repeated("Abs(", n) + "1" + repeated(")", n) + "; end."
        << "Nesting too deep";
}

void ScriptSafetyTest::hostileNestingIsASyntaxError() {
    QFETCH(QString, source);
    QFETCH(QString, message);
    Script script;
    const auto errors = script.compile(source);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.front().message, message);
}

void ScriptSafetyTest::hostileExpressionNesting() {
    Script script;
    RecordingHost host;
    const auto result = script.evaluate(repeated("(", 50000) + "1" + repeated(")", 50000), host);
    QVERIFY(!result.ok());
    QCOMPARE(result.error->message, QStringLiteral("Nesting too deep"));
    // Nesting that real templates use stays well within the bound.
    const auto fine = script.evaluate(repeated("(", 50) + "1" + repeated(")", 50), host);
    QVERIFY(fine.ok());
}

void ScriptSafetyTest::selfReferenceThroughTheHostEnds() {
    Script script;
    ExpressionVariablesHost host(script);
    const auto result = script.evaluate(QStringLiteral("Again"), host);
    QVERIFY(!result.ok());
    QVERIFY(!host.nestedErrors.isEmpty());
    QCOMPARE(host.nestedErrors.front(),
             QStringLiteral("Evaluations nested more than 32 deep (does a variable refer to "
                            "itself?)"));
    // The script is usable afterwards.
    QCOMPARE(script.evaluate(QStringLiteral("1 + 1"), host).value.integerValue(), 2);
}

void ScriptSafetyTest::nestedRunsShareTheStepBudget() {
    Script script;
    QVERIFY(script
                .compile("function Busy: Integer;\nvar i: Integer;\nbegin\n"
                         "  for i := 1 to 1000 do ;\n  Result := 1;\nend;\nbegin end.")
                .isEmpty());
    script.setStepLimit(50000);
    ExpressionVariablesHost host(script);
    QCOMPARE(script.evaluate(QStringLiteral("Spin + Spin"), host).value.integerValue(), 2);
    QVERIFY(host.nestedErrors.isEmpty());
    const auto result =
        script.evaluate(QStringLiteral("Spin + Spin + Spin + Spin + Spin + Spin"), host);
    QVERIFY(!result.ok());
    QCOMPARE(host.nestedErrors, QStringList{"Step limit of 50000 steps exceeded"});
}

void ScriptSafetyTest::cancelEndsTheRun() {
    Script script;
    QVERIFY(
        script.compile("procedure Loop;\nbegin\n  while True do ;\nend;\nbegin end.").isEmpty());
    RecordingHost host;
    host.cancelAfterPolls = 3;
    QCOMPARE(runError(script, "Loop", host), QStringLiteral("Loop: line 3: Cancelled"));
}

void ScriptSafetyTest::noOutsideWorld_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("name");

    QTest::newRow("file") << "AssignFile('f', '/etc/passwd')"
                          << "AssignFile";
    QTest::newRow("file delete") << "DeleteFile('x')"
                                 << "DeleteFile";
    QTest::newRow("process") << "ShellExecute(0, 'open', 'sh', '', '', 0)"
                             << "ShellExecute";
    QTest::newRow("process exec") << "WinExec('sh', 0)"
                                  << "WinExec";
    QTest::newRow("automation") << "x := CreateOleObject('WScript.Shell')"
                                << "CreateOleObject";
    QTest::newRow("registry") << "r := TRegistry.Create"
                              << "TRegistry";
    QTest::newRow("environment") << "x := GetEnvironmentVariable('HOME')"
                                 << "GetEnvironmentVariable";
}

void ScriptSafetyTest::noOutsideWorld() {
    QFETCH(QString, call);
    QFETCH(QString, name);
    Script script;
    QVERIFY(script.compile("procedure P;\nbegin\n  " + call + ";\nend;\nbegin end.").isEmpty());
    RecordingHost host;
    QCOMPARE(runError(script, "P", host),
             QStringLiteral("P: line 3: Unknown identifier '%1'").arg(name));
}

void ScriptSafetyTest::stringsCannotGrowWithoutBound() {
    Script script;
    QVERIFY(script
                .compile("procedure Grow;\nvar s: string; i: Integer;\nbegin\n  s := 'x';\n"
                         "  for i := 1 to 64 do\n    s := s + s;\nend;\n"
                         "procedure Replace;\nvar s: string;\nbegin\n"
                         "  s := StringOfChar('x', 100000);\n"
                         "  s := StringReplace(s, 'x', StringOfChar('y', 1000), [rfReplaceAll]);\n"
                         "end;\nbegin end.")
                .isEmpty());
    RecordingHost host;
    QCOMPARE(runError(script, "Grow", host),
             QStringLiteral("Grow: line 6: String too long (more than 16777216 characters)"));
    QCOMPARE(runError(script, "Replace", host),
             QStringLiteral("Replace: line 12: String too long (more than 16777216 characters)"));
}

QTEST_GUILESS_MAIN(ScriptSafetyTest)
#include "tst_script_safety.moc"
