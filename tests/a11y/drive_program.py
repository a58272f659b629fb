"""A screen-reader user's session: the real program from a fresh program folder, driven by
the keyboard alone, read back through AT-SPI. A whole practice and a whole exam; at each step
what a sighted learner sees must be there to be read.

usage: drive_program.py BUILD_DIR SOURCE_DIR   (under Xvfb, inside a D-Bus session)"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (Events, Failure, Program, active, focus_window, key, showing, tab_to, text_of, wait_for,
                          walk)

START_TITLE = "欢迎使用Dravenko"
# Roles a learner operates or reads as a picture: each needs a name a reader can speak.
NAMED_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_IMAGE,
               pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_ENTRY}


def check(condition, message):
    if not condition:
        raise Failure(message)


def unnamed(window):
    """Showing controls and pictures a reader could not name."""
    out = []
    for acc in walk(window):
        try:
            if acc.getRole() in NAMED_ROLES and not acc.name.strip():
                out.append(f"{acc.getRoleName()} in {acc.parent.name!r}")
        except Exception:
            pass
    return out


def all_named(window):
    missing = unnamed(window)
    check(not missing, f"{window.name}: controls without a name: {missing}")


def fresh_program_folder(build, source, where):
    """build/bin as shipped: the program and media, a bank and Config.ini made fresh."""
    folder = os.path.join(where, "program")
    shutil.copytree(os.path.join(build, "bin"), folder,
                    ignore=shutil.ignore_patterns("msvbp71.dll*", "Config.ini"))
    qbank = os.path.join(folder, "qbank")
    content = os.path.join(source, "content")
    subprocess.run([qbank, "build", content, os.path.join(folder, "msvbp71.dll")], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([qbank, "config", os.path.join(content, "Config.ini.in"), os.path.join(folder, "Config.ini")],
                   check=True, stdout=subprocess.DEVNULL)
    return folder


def start_program(folder, log):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb",
               XDG_CONFIG_HOME=os.path.join(os.path.dirname(folder), "config"),
               XDG_DATA_HOME=os.path.join(os.path.dirname(folder), "data"))
    return subprocess.Popen([os.path.join(folder, "dravenko")], cwd=os.path.dirname(folder), env=env,
                            stdout=log, stderr=subprocess.STDOUT)


def named(name):
    return lambda acc: acc.name == name


def text_field(window, name):
    """The text of the read-only field a reader finds by that name."""
    for acc in walk(window):
        if acc.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and acc.name.strip() == name:
            return text_of(acc)
    raise Failure(f"no field {name!r} in {window.name!r}")


def choose_bank(p):
    """The first start opens the help window and the settings tip: Escape closes each; then the
    first bank from the start window."""
    help_window = p.window("学车须知")
    all_named(help_window)
    focus_window(help_window)
    key("Escape")
    p.window_gone("学车须知")
    tip = p.window("设置按钮提示")
    focus_window(tip)
    key("Escape")
    p.window_gone("设置按钮提示")
    start = p.window(START_TITLE, holding="C1 C2 C3 C4")
    all_named(start)
    focus_window(start)
    tab_to(p, named("C1 C2 C3 C4"), "the car bank's button")
    key("space")
    main = p.window(START_TITLE, holding="顺序练习")
    focus_window(main)
    all_named(main)
    return main


def statistics(main):
    return {name: text_field(main, name) for name in ("学习次数:", "学习进度:", "近10次平均分:", "强化练习题数:", "通过概率:")}


def practice(p, main):
    """顺序练习: answer two questions by keyboard, hear each result, leave with Escape."""
    before = text_field(main, "学习提示")
    check("您已学习题目数:0" in before, f"study tip before practising: {before!r}")
    tab_to(p, named("顺序练习"), "顺序练习")
    key("space")
    w = p.window("考题学习")
    focus_window(w)
    question = wait_for("the question text", lambda: text_field(w, "题目").strip())
    all_named(w)
    # Show the key and the result, as a sighted learner would switch them on.
    for option in ("显示答案", "显示对错"):
        box = tab_to(p, named(option), option)
        if not box.getState().contains(pyatspi.STATE_CHECKED):
            key("space")
            wait_for(f"{option} checked", lambda: box.getState().contains(pyatspi.STATE_CHECKED))
    events = Events()
    events.clear()
    results = []
    for n in range(2):
        number = wait_for("the question number", lambda: text_field(w, "题目序号"))
        check(number == str(n + 1), f"practice shows question {number}, expected {n + 1}")
        buttons = [a for a in walk(w) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name in ("正确", "A")]
        check(buttons, f"no answer button on question {number}: {question!r}")
        tab_to(p, named(buttons[0].name), f"answer button {buttons[0].name}")
        key("space")
        result = p.find(w, role=pyatspi.ROLE_IMAGE, pred=lambda a: a.name.startswith("回答"))
        key_label = text_of(p.find(w, pred=lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name in ("正确", "错误", "A", "B", "C", "D")))
        if key_label == buttons[0].name:
            check(result.name == "回答正确", f"right answer told as {result.name!r}")
        else:
            check(result.name == "回答错误，正确答案是" + key_label, f"wrong answer told as {result.name!r} (key {key_label})")
        results.append(result.name)
        chosen = p.find(w, role=pyatspi.ROLE_PUSH_BUTTON, name=buttons[0].name)
        check(chosen.description == "已选", f"the chosen answer is not told as chosen: {chosen.description!r}")
        events.wait("the result told", lambda e: e[1].startswith("回答") or (e[2] == pyatspi.ROLE_IMAGE and "showing" in e[0]))
        all_named(w)
        tab_to(p, named("下一题"), "下一题")
        key("space")
        wait_for("the next question", lambda: text_field(w, "题目序号") == str(n + 2))
        events.clear()
    key("Escape")
    p.window_gone("考题学习")
    focus_window(main)
    after = wait_for("the statistics after practising",
                     lambda: (lambda t: t if "您已学习题目数:2" in t else None)(text_field(main, "学习提示")))
    print("practice ok:", results, "| tip:", after.splitlines()[0])


def label_named(p, window, pred, what):
    return p.find(window, role=pyatspi.ROLE_LABEL, pred=pred, timeout=10) if what else None


def cells(grid):
    return [grid.getChildAtIndex(i) for i in range(grid.childCount)]


def shown_question(w):
    """The number of the question on display, read from its text ("12.…")."""
    text = text_field(w, "考试题目")
    m = re.match(r"\s*(\d+)\.", text)
    return int(m.group(1)) if m else None


def alert(p, w, name):
    """The showing alert of that name, or None."""
    for acc in walk(w):
        if acc.getRole() == pyatspi.ROLE_ALERT and acc.name == name:
            return acc
    return None


def exam(p, main):
    """模拟考试 in the shipped 2013 mode, by the shipped keypad scheme: start with Enter,
    answer √ or A, move on with +; every wrong answer's error tip is read and continued with
    /; the fail prompt is read, then the paper handed in; the result is read, then the paper,
    then Escape leaves."""
    events = Events()
    tab_to(p, named("模拟考试"), "模拟考试")
    key("space")
    w = p.window("模拟考试")
    focus_window(w)
    check("遵守考场纪律" in text_field(w, "考试须知"), "the exam rules are not readable")
    all_named(w)
    key("Return")
    grid = p.find(w, role=pyatspi.ROLE_TABLE, name="答题信息")
    wait_for("a cell per question", lambda: grid.childCount == 100)
    first = cells(grid)
    check([c.name for c in first[:3]] == ["第1题 未答", "第2题 未答", "第3题 未答"], f"grid cells: {[c.name for c in first[:3]]}")
    check(first[0].getState().contains(pyatspi.STATE_SELECTED), "the current cell is not told as selected")
    check(grid.queryTable().nRows == 10 and grid.queryTable().nColumns == 10, "the grid is not a 10 × 10 table")
    clock = p.find(w, role=pyatspi.ROLE_LABEL, name="剩余时间")
    check(clock.description == "45分0秒", f"clock told as {clock.description!r}")
    check(clock.queryValue().currentValue == 2700, f"clock value {clock.queryValue().currentValue}")
    all_named(w)
    started = time.monotonic()
    wrong = right = 0
    fail_prompt = None
    for _ in range(100):
        n = wait_for("a question on display", lambda: shown_question(w))
        tip = p.find(w, role=pyatspi.ROLE_LABEL, pred=lambda a: a.name.endswith("！") and a.name[:2] in ("判断", "选择", "多选"))
        judge = tip.name.startswith("判断")
        key("KP_4" if judge else "KP_1")
        answer = "√" if judge else "A"
        p.find(w, role=pyatspi.ROLE_LABEL, name="您的答案：" + answer)
        key("KP_Add")
        cell = cells(grid)[n - 1]
        told = wait_for(f"cell {n} told as answered", lambda: cell.name if cell.name.startswith(f"第{n}题 已答 {answer} 答") else None)
        if told.endswith("答对"):
            right += 1
        else:
            wrong += 1
            tip_panel = wait_for("the error tip", lambda: alert(p, w, "答题错误提示"))
            check(tip_panel.description.startswith("正确答案："), f"error tip told as {tip_panel.description!r}")
            p.find(tip_panel, role=pyatspi.ROLE_LABEL, pred=lambda a: a.name.startswith("页面将在") and "秒后自动关闭" in a.name)
            all_named(tip_panel)
            go_on = p.find(tip_panel, role=pyatspi.ROLE_PUSH_BUTTON, name="继续考试")
            wait_for("继续考试 enabled", lambda: go_on.getState().contains(pyatspi.STATE_SENSITIVE), 15)
            key("KP_Divide")
            wait_for("the error tip to close", lambda: alert(p, w, "答题错误提示") is None, 15)
        fail_prompt = alert(p, w, "考试确认窗口")
        if fail_prompt is not None:
            break
    check(fail_prompt is not None and wrong >= 11, f"no fail prompt after {wrong} wrong answers")
    check("不及格" in fail_prompt.description, f"fail prompt told as {fail_prompt.description!r}")
    events.wait("the fail prompt announced",
                lambda e: e[2] == pyatspi.ROLE_ALERT and e[1] == "考试确认窗口" and e[0].startswith("object:state-changed:showing") and e[4] == 1)
    events.wait("an error tip announced",
                lambda e: e[2] == pyatspi.ROLE_ALERT and e[1] == "答题错误提示" and e[0].startswith("object:state-changed:showing") and e[4] == 1)
    events.wait("answered cells told", lambda e: e[2] == pyatspi.ROLE_TABLE_CELL and "accessible-name" in e[0] and "已答" in e[1])
    # At the fail prompt Enter goes on with the exam; the hand-in key then opens the
    # confirmation, no alert now, and Enter there hands in.
    key("Return")
    wait_for("the fail prompt to close", lambda: alert(p, w, "考试确认窗口") is None, 15)
    key("KP_Divide")
    confirm = wait_for("the hand-in confirmation",
                       lambda: next((a for a in walk(w) if a.name == "考试确认窗口" and a.getRole() == pyatspi.ROLE_DIALOG), None))
    check("确认交卷" in confirm.description, f"confirmation told as {confirm.description!r}")
    all_named(confirm)
    key("Return")
    try:
        result = wait_for("the result panel", lambda: next((a for a in walk(w) if a.name == "信息提示" and a.getRole() == pyatspi.ROLE_DIALOG), None))
    except Failure:
        print([(a.getRoleName(), a.name, a.description) for a in walk(w) if a.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_PANEL, pyatspi.ROLE_FRAME, pyatspi.ROLE_PUSH_BUTTON)])
        print(p.windows())
        for i in range(p.app.childCount):
            c = p.app.getChildAtIndex(i)
            if showing(c) and c.name not in ("模拟考试", START_TITLE):
                print([(a.getRoleName(), a.name) for a in walk(c)])
        raise
    check("不及格" in result.description and "很遗憾" in result.description, f"result told as {result.description!r}")
    score_label = p.find(w, role=pyatspi.ROLE_LABEL, pred=lambda a: a.name.startswith("本次考试成绩："))
    score = int(re.search(r"(\d+)分", score_label.name).group(1))
    check(score == right, f"score {score}, but {right} answers were told right")
    check(f"{score}分" in result.description, f"result does not tell the score: {result.description!r}")
    names = [c.name for c in cells(grid)]
    check(all(re.fullmatch(r"第\d+题 (已答 \S+|未答) 答[对错]", t) for t in names), f"cells after hand-in: {names[:3]} …")
    check(sum(t.endswith("答对") for t in names) == score, "the cells told right do not add up to the score")
    elapsed = time.monotonic() - started
    if elapsed > 70:
        check(clock.description != "45分0秒", f"the clock was not told again after {elapsed:.0f} s")
        events.wait("the clock's value told", lambda e: e[1] == "剩余时间" and "accessible-value" in e[0])
    # The result panel gives way to the paper after two seconds of its count-down.
    time.sleep(2.5)
    key("KP_Divide")
    wait_for("the paper to review", lambda: not showing(result))
    key("Escape")
    p.window_gone("模拟考试")
    focus_window(main)
    average = wait_for("the average score", lambda: (lambda t: t if t == str(score) else None)(text_field(main, "近10次平均分:")))
    chart = p.find(main, name="模拟考试成绩统计")
    check(f"{score}分 不及格" in chart.description, f"chart told as {chart.description!r}")
    print(f"exam ok: {right} right, {wrong} wrong, score {score}, {elapsed:.0f} s, clock {clock.description}")


def main():
    build, source = sys.argv[1], sys.argv[2]
    scratch = tempfile.mkdtemp(prefix="a11y-")
    log_path = os.path.join(scratch, "program.log")
    proc = None
    try:
        folder = fresh_program_folder(build, source, scratch)
        with open(log_path, "w") as log:
            proc = start_program(folder, log)
            p = Program("欢迎", proc)
            main_window = choose_bank(p)
            stats = statistics(main_window)
            check(all(v.strip() for v in stats.values()), f"statistics with empty fields: {stats}")
            practice(p, main_window)
            exam(p, main_window)
            print("all steps ok")
    except Failure as e:
        print("FAIL:", e)
        if os.path.exists(log_path):
            print(open(log_path).read()[-3000:])
        return 1
    finally:
        if proc is not None:
            proc.kill()
            proc.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
