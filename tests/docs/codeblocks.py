#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks every code block of README.md and docs/*.md against the build.

Run by CTest (tests/docs/CMakeLists.txt writes the configuration it reads):

    codeblocks.py CONFIG.json [PAGE...]     check the blocks (of PAGE... only)
    codeblocks.py CONFIG.json --list        say how each block is checked

The build is installed into a prefix of the test's own, and the blocks are
tried on that install as a reader of the guides would try them:

  cpp        compiled with -Wall -Wextra -Werror against the installed
             Kaldo::Core (and QtTest, when it includes a header of it) and
             run on examples/machines/laptop.xml (a warning of Qt's or the
             library's fails it). A block with main() is a
             whole program, compiled as it stands; any other is a fragment,
             put in a function (or, when it declares classes, namespaces or
             templates at its top level, at namespace scope) of a program
             that includes <QtCore/QCoreApplication> and <QtCore/QDebug>
             and makes the application object.
  qml        loaded in an engine that imports the installed module,
             offscreen, on the example laptop; any warning fails it. A test
             case of QtTest's (import QtTest) loads only in a QML test
             runner: marked "not run", its mark names the test that runs it.
  cmake      a block with project() as a whole CMakeLists.txt, any other
             after a cmake_minimum_required() and a project(); configured
             and built against the install, beside the page's files.
  xml        a machine description: `kaldo-hardware check` finds nothing in
             it, and `kaldo-hardware --machine FILE list` loads it.
  json       parsed.
  transcript a block whose first line starts with "$ ": each "$ " line
             (with its "\\" continuations) is run by bash, one session per
             block, and what it writes (standard output and error) is
             compared with the lines below it. A line "..." stands for any
             lines, "..." within a line for any text.
  sh         other sh/bash blocks: run by bash -e, when every command they
             name is one the test knows to be harmless (RUNNABLE below).

Shell blocks and transcripts run in a scratch folder of their page, where
examples/, src/ and tools/ are the source tree's, build/ is the build tree
and `P` stands for the install prefix; kaldo-hardware is the installed one.

A block that cannot run here (it needs root, the network, this machine's
own devices or services, or it builds the whole project) is marked in the
Markdown, on the line before it:

    <!-- doc-test: not run: REASON -->

and is then checked only as far as that goes: C++ and QML compiled, CMake
configured, XML well-formed, shell syntax checked, its commands found and
the paths it names into the source tree present, kaldo-hardware's commands
and options known to its --help. A block whose text is a file that other
blocks of its page use is marked

    <!-- doc-test: file NAME -->

and written as NAME into the page's scratch folder before any block of the
page runs (an XML block so marked is then only checked to be well-formed:
the transcripts that read it show what the tool makes of it). A block the
test cannot check and that has no mark fails.

Outside the blocks, every relative link must name a file of the tree (and a
heading of it, for a link with #anchor), and every path into the source tree
written in backticks must exist.
"""

import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import xml.dom.minidom
from dataclasses import dataclass, field
from functools import lru_cache

# Commands an unmarked shell block may run: they only read, compile into the
# scratch folder or run the installed tool.
RUNNABLE = {
    'c++', 'g++', 'pkg-config', 'export', 'mkdir', 'lupdate', 'kaldo-hardware', 'echo', 'cat',
    'test', '[', 'true', 'false', 'grep', 'sort', 'head', 'diff', 'cd', 'ls',
}
# Commands the guides name that the suite's machine need not have
# (scripts/test-aarch64.sh installs qemu-user-static).
ELSEWHERE = {'qemu-aarch64-static'}
# What makes a command read the machine the suite runs on.
READS_THIS_MACHINE = re.compile(
    r'(--backend[= ]+|KALDO_BACKENDS=)["\']?[\w,]*\b(linux|platform)\b|kaldo-hardware\b.*\brecord\b')
MARK = re.compile(r'^<!--\s*doc-test:\s*(.*?)\s*-->\s*$')
FENCE = re.compile(r'^(\s*)(```+|~~~+)\s*([\w+-]*)\s*$')


@dataclass
class Block:
    page: str
    line: int        # the line of the opening fence
    lang: str
    text: str
    not_run: str = ''
    file: str = ''
    kind: str = ''
    problems: list = field(default_factory=list)

    @property
    def where(self):
        return '%s:%d' % (self.page, self.line)

    @property
    def name(self):
        return re.sub(r'\W', '_', os.path.splitext(self.page)[0]) + '_%d' % self.line


def classify(block):
    lang = block.lang.lower()
    first = next((line for line in block.text.splitlines() if line.strip()), '')
    if lang in ('cpp', 'c++'):
        return 'cpp'
    if lang in ('qml', 'cmake', 'xml', 'json'):
        return lang
    if lang in ('', 'sh', 'bash', 'shell', 'console') and first.startswith('$ '):
        return 'transcript'
    if lang in ('sh', 'bash', 'shell'):
        return 'sh'
    return 'unknown'


def parse_page(root, page, failures):
    """The page's code blocks, and its text outside them (blank lines in place of the blocks)."""
    blocks, prose = [], []
    lines = open(os.path.join(root, page), encoding='utf-8').read().split('\n')
    marks, fence, indent, start, lang, body = [], None, '', 0, '', []
    for number, line in enumerate(lines, 1):
        if fence:
            if line.strip() == fence:
                block = Block(page, start, lang, '\n'.join(body) + '\n')
                for mark_line, mark in marks:
                    if mark.startswith('not run:') and mark[len('not run:'):].strip():
                        block.not_run = mark[len('not run:'):].strip()
                    elif re.fullmatch(r'file [\w.+-]+', mark):
                        block.file = mark.split(' ', 1)[1]
                    else:
                        failures.append('%s:%d: unknown mark "%s": write "not run: REASON" or "file NAME"'
                                        % (page, mark_line, mark))
                block.kind = classify(block)
                blocks.append(block)
                marks, fence = [], None
            else:
                # A block in a list item is indented as the item is.
                body.append(line[len(indent):] if line.startswith(indent) else line)
            prose.append('')
            continue
        opening = FENCE.match(line)
        mark = MARK.match(line.strip())
        if opening:
            indent, fence, lang = opening.groups()
            start, body = number, []
            prose.append('')
        elif mark:
            marks.append((number, mark.group(1)))
            prose.append('')
        elif 'doc-test' in line and '<!--' in line:
            failures.append('%s:%d: a doc-test mark is one line: <!-- doc-test: ... -->' % (page, number))
            prose.append('')
        else:
            if line.strip() and marks:
                failures.append('%s:%d: a doc-test mark that no code block follows' % (page, marks[0][0]))
                marks = []
            prose.append(line)
    if fence:
        failures.append('%s:%d: a code block that is never closed' % (page, start))
    if marks:
        failures.append('%s:%d: a doc-test mark that no code block follows' % (page, marks[0][0]))
    return blocks, prose


# ---------------------------------------------------------------------------
# Links and paths in the text

def slug(heading):
    text = re.sub(r'[`*_]|<[^>]*>', '', heading).strip().lower()
    text = re.sub(r'\]\([^)]*\)', '', text).replace('[', '')
    return re.sub(r'[^\w\- ]', '', text).replace(' ', '-')


@lru_cache(maxsize=None)
def anchors(path):
    found, seen = set(), {}
    fenced = False
    for line in open(path, encoding='utf-8'):
        if FENCE.match(line.rstrip('\n')):
            fenced = not fenced
        heading = None if fenced else re.match(r'^#{1,6}\s+(.*?)\s*#*\s*$', line)
        if heading:
            base = slug(heading.group(1))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else '%s-%d' % (base, count))
    return found


def check_prose(root, page, prose, top_dirs):
    problems = []
    for number, line in enumerate(prose, 1):
        # Inline code is no link; a path in it may be one into the tree.
        for code in re.findall(r'`([^`]+)`', line):
            if missing_path(root, code, top_dirs):
                problems.append('%s:%d: `%s` names no file of the source tree' % (page, number, code))
        for target in re.findall(r'\]\(([^)\s]+)\)', re.sub(r'`[^`]*`', '', line)):
            if re.match(r'^[a-z]+:', target):
                continue
            path, _, anchor = target.partition('#')
            file = os.path.normpath(os.path.join(root, os.path.dirname(page), path)) if path else os.path.join(root, page)
            if not os.path.exists(file):
                problems.append('%s:%d: the link %s names no file' % (page, number, target))
            elif anchor and file.endswith('.md') and anchor not in anchors(file):
                problems.append('%s:%d: the link %s names no heading of %s' % (page, number, target, os.path.relpath(file, root)))
    return problems


# ---------------------------------------------------------------------------
# Running things

class Runner:
    def __init__(self, config):
        self.config = config
        self.root = config['source_dir']
        self.work = config['work_dir']
        self.prefix = os.path.join(self.work, 'prefix')
        self.machine = os.path.join(self.root, 'examples', 'machines', 'laptop.xml')
        env = dict(os.environ)
        for name in ('KALDO_FAKEHW', 'KALDO_BACKENDS', 'LD_LIBRARY_PATH', 'QML2_IMPORT_PATH'):
            env.pop(name, None)
        env['PATH'] = os.path.join(self.prefix, 'bin') + os.pathsep + env.get('PATH', '')
        self.env = env

    def run(self, command, cwd, env=None, timeout=120, input=b''):
        """The status and the output (standard output and error together) of `command`."""
        try:
            done = subprocess.run(command, cwd=cwd, env=env or self.env, input=input, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, timeout=timeout)
            return done.returncode, done.stdout.decode('utf-8', 'replace')
        except subprocess.TimeoutExpired as expired:
            out = (expired.stdout or b'').decode('utf-8', 'replace')
            return -1, out + '\n(stopped after %d s)\n' % timeout

    def install(self):
        shutil.rmtree(self.prefix, ignore_errors=True)
        status, out = self.run(['cmake', '--install', self.config['build_dir'], '--prefix', self.prefix], self.work)
        if status != 0:
            raise SystemExit('cannot install the build into %s:\n%s' % (self.prefix, out))

    @lru_cache(maxsize=None)
    def qml_import_dir(self):
        """The folder of the install from which `import org.zorv.kaldo` finds the module."""
        for folder, _, files in os.walk(self.prefix):
            if 'qmldir' in files and folder.endswith(os.path.join('org', 'zorv', 'kaldo')):
                return os.path.dirname(os.path.dirname(os.path.dirname(folder)))
        raise SystemExit('the install in %s has no QML module org.zorv.kaldo' % self.prefix)

    def scratch(self, name):
        folder = os.path.join(self.work, 'pages', name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for entry in ('examples', 'src', 'tools'):
            os.symlink(os.path.join(self.root, entry), os.path.join(folder, entry))
        os.symlink(self.config['build_dir'], os.path.join(folder, 'build'))
        return folder

    def cmake_flags(self):
        flags = ['-G', 'Unix Makefiles', '-DCMAKE_PREFIX_PATH=' + self.prefix,
                 '-DCMAKE_CXX_COMPILER=' + self.config['cxx_compiler'],
                 '-DCMAKE_CXX_FLAGS=' + self.config['cxx_flags']]
        return flags

    def with_prefix(self, text):
        """The placeholder P of the guides replaced by the install prefix."""
        return re.sub(r'(?<![\w$./-])P(?=/|\s|$)', self.prefix, text)

    @lru_cache(maxsize=None)
    def tool_help(self, command):
        status, out = self.run(['kaldo-hardware'] + ([command] if command else []) + ['--help'], self.work)
        return out if status == 0 else ''


def known_commands(runner, words, cwd):
    """The words of `words` that are no builtin, keyword, program or file."""
    if not words:
        return []
    script = 'for w; do type -t -- "$w" >/dev/null 2>&1 || [ -e "$w" ] || printf "%s\\n" "$w"; done'
    _, out = runner.run(['bash', '-c', script, 'bash'] + sorted(words), cwd)
    return [word for word in out.split() if word not in ELSEWHERE and not word.startswith('./')]


def shell_tokens(line):
    """The words and operators of one line of shell, or [] when it does not split."""
    try:
        lexer = shlex.shlex(line, posix=True, punctuation_chars=';&|()<>')
        lexer.whitespace_split = True
        lexer.commenters = '#'
        return list(lexer)
    except ValueError:
        return []


def is_operator(token):
    return re.fullmatch(r'[;&|()<>]+', token) is not None


def missing_path(root, word, top_dirs):
    """Whether `word` is a path into the source tree (no placeholder in it) that is not there."""
    return (word.split('/', 1)[0] in top_dirs and '/' in word and not re.search(r'[<>*$\s]|\.\.\.', word)
            and not os.path.exists(os.path.join(root, word)))


def shell_words(text):
    """The commands and words of a shell text, roughly: enough to find the programs it names."""
    commands, words = set(), []
    text = re.sub(r'\\\n', ' ', text)
    for inner in re.findall(r'\$\(([^()]*)\)', text):
        inner_commands, inner_words = shell_words(inner)
        commands |= inner_commands
        words += inner_words
    text = re.sub(r'\$\([^()]*\)', 'X', text)
    for line in text.split('\n'):
        at_start = True
        for token in shell_tokens(line):
            if is_operator(token):
                at_start = True
                continue
            words.append(token)
            if at_start and not re.match(r'^\w+=', token) and token not in (
                    'if', 'then', 'else', 'elif', 'fi', 'for', 'do', 'done', 'while', 'until', '!', '{', '}'):
                commands.add(token)
                at_start = False
    return commands, words


def static_shell_check(runner, block, text, cwd, top_dirs):
    status, out = runner.run(['bash', '-n'], cwd, input=text.encode())
    if status != 0:
        block.problems.append('bash finds it wrong:\n' + out)
    commands, words = shell_words(text)
    for word in known_commands(runner, commands, cwd):
        block.problems.append('names a command that is not there: %s' % word)
    if block.not_run:
        for word in words:
            if missing_path(runner.root, word.rsplit('=', 1)[-1], top_dirs):
                block.problems.append('names a path of the source tree that is not there: %s' % word.rsplit('=', 1)[-1])
        for line in text.split('\n'):
            check_tool_words(runner, block, line)


def check_tool_words(runner, block, line):
    """kaldo-hardware's commands and options in `line` are known to its --help."""
    segment = []
    for token in shell_tokens(line) + [';']:
        if not is_operator(token):
            segment.append(token)
            continue
        names = [os.path.basename(word) for word in segment]
        if 'kaldo-hardware' in names:
            check_tool_command(runner, block, segment[names.index('kaldo-hardware') + 1:])
        segment = []


def check_tool_command(runner, block, words):
    top = runner.tool_help('')
    commands = re.findall(r'^  ([a-z]+)  ', top, re.M)
    valued = set(re.findall(r'(--[\w-]+) <?[A-Z]+>?', top))
    command, skip = '', False
    for word in words:
        if skip:
            skip = False
        elif word.startswith('--'):
            skip = word in valued
        elif not command:
            command = word
    if command and command not in commands:
        block.problems.append("kaldo-hardware has no command '%s'" % command)
        return
    options = runner.tool_help(command) if command else top
    for word in words:
        option = word.split('=')[0]
        if word.startswith('--') and not re.search(r'(^|[\s,])%s\b' % re.escape(option), options):
            block.problems.append("'kaldo-hardware %s' has no option %s" % (command, option))


def line_matches(expected, actual):
    if '...' not in expected:
        return expected == actual
    return re.fullmatch('.*'.join(re.escape(part) for part in expected.split('...')), actual) is not None


def output_matches(expected, actual):
    expected = [line.rstrip() for line in expected]
    actual = [line.rstrip() for line in actual]

    @lru_cache(maxsize=None)
    def match(i, j):
        if i == len(expected):
            return j == len(actual)
        if expected[i] == '...':
            return match(i + 1, j) or (j < len(actual) and match(i, j + 1))
        return j < len(actual) and line_matches(expected[i], actual[j]) and match(i + 1, j + 1)

    return match(0, 0)


def transcript_steps(text):
    """[(command, [expected lines])] of a transcript."""
    steps, lines = [], text.rstrip('\n').split('\n')
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith('$ '):
            command = line[2:]
            while command.endswith('\\') and i + 1 < len(lines):
                i += 1
                command = command + '\n' + lines[i]
            steps.append((command, []))
        elif steps:
            steps[-1][1].append(line)
        i += 1
    return steps


def check_transcript(runner, block, cwd, top_dirs):
    steps = transcript_steps(block.text)
    commands = '\n'.join(command for command, _ in steps) + '\n'
    static_shell_check(runner, block, commands, cwd, top_dirs)
    if block.not_run or block.problems:
        return
    if READS_THIS_MACHINE.search(commands):
        block.problems.append("it would read the devices of the machine the suite runs on: mark it "
                              "'<!-- doc-test: not run: REASON -->'")
        return
    # One bash for the block, so that a command sees the status of the one before ($?).
    script = ['exec 2>&1']
    for command, _ in steps:
        script += [runner.with_prefix(command), 'doc_test_status=$?; printf "\\036\\n"; (exit $doc_test_status)']
    status, out = runner.run(['bash', '-c', '\n'.join(script)], cwd, timeout=120)
    outputs = out.split('\x1e\n')
    for index, (command, expected) in enumerate(steps):
        actual = outputs[index].split('\n')[:-1] if index < len(outputs) else ['(no output: the session ended)']
        if not output_matches(expected, actual):
            block.problems.append('$ %s\nshows\n%s\nbut writes\n%s' % (
                command, '\n'.join('  | ' + line for line in expected), '\n'.join('  | ' + line for line in actual)))


def check_sh(runner, block, cwd, top_dirs):
    text = block.text
    static_shell_check(runner, block, text, cwd, top_dirs)
    if block.not_run or block.problems:
        return
    commands, _ = shell_words(text)
    unknown = sorted(command for command in commands if command not in RUNNABLE and not command.startswith('./'))
    if unknown:
        block.problems.append("the test does not run %s: mark the block '<!-- doc-test: not run: REASON -->'"
                              % ', '.join(unknown))
        return
    if READS_THIS_MACHINE.search(text):
        block.problems.append("it would read the devices of the machine the suite runs on: mark it "
                              "'<!-- doc-test: not run: REASON -->'")
        return
    prelude = ''
    if runner.config['cxx_flags'].strip():
        # A build with sanitizers: the program must be built as the library was.
        prelude = 'c++() { command %s %s "$@"; }\n' % (
            shlex.quote(runner.config['cxx_compiler']), runner.config['cxx_flags'])
    status, out = runner.run(['bash', '-e', '-o', 'pipefail', '-c', prelude + runner.with_prefix(text)], cwd, timeout=300)
    if status != 0:
        block.problems.append('fails (status %d):\n%s' % (status, out))


def check_xml(runner, block, cwd):
    try:
        xml.dom.minidom.parseString(block.text.encode())
    except Exception as error:  # the parser's errors have no common base
        block.problems.append('is not well-formed XML: %s' % error)
        return
    if block.not_run or block.file:
        return
    path = os.path.join(cwd, 'block-%d.xml' % block.line)
    with open(path, 'w', encoding='utf-8') as out:
        out.write(block.text)
    status, out = runner.run(['kaldo-hardware', 'check', path], cwd)
    findings = [line for line in out.split('\n') if line.startswith(path)]
    if status != 0 or findings:
        block.problems.append('kaldo-hardware check finds fault with it:\n' + out)
    status, out = runner.run(['kaldo-hardware', '--machine', path, 'list'], cwd)
    if status != 0:
        block.problems.append('does not load:\n' + out)


def check_json(block):
    try:
        json.loads(block.text)
    except ValueError as error:
        block.problems.append('is no JSON: %s' % error)


def is_qml_test_case(block):
    """Whether a QML block is a test case of QtTest's, which only a QML test runner loads."""
    return re.search(r'^import QtTest\b', block.text, re.M) is not None


def check_qml(runner, block, cwd):
    path = os.path.join(cwd, 'block-%d.qml' % block.line)
    with open(path, 'w', encoding='utf-8') as out:
        out.write(block.text)
    if block.not_run and is_qml_test_case(block):
        # Its mark names the test that runs it in a test runner.
        return
    env = dict(runner.env, KALDO_FAKEHW=runner.machine, QT_QPA_PLATFORM='offscreen')
    command = [runner.config['qml_loader']] + (['--compile-only'] if block.not_run else []) + [
        runner.qml_import_dir(), path]
    status, out = runner.run(command, cwd, env=env, timeout=60)
    if status != 0:
        block.problems.append('does not load without a warning:\n' + out)


def check_cmake(runner, block, cwd, page_files):
    folder = os.path.join(cwd, 'cmake-%d' % block.line)
    os.makedirs(folder)
    for name, text in page_files.items():
        with open(os.path.join(folder, name), 'w', encoding='utf-8') as out:
            out.write(text)
    lists = block.text
    if not re.search(r'^\s*project\s*\(', lists, re.M | re.I):
        lists = 'cmake_minimum_required(VERSION 3.16)\nproject(DocBlock LANGUAGES CXX)\n' + lists
    with open(os.path.join(folder, 'CMakeLists.txt'), 'w', encoding='utf-8') as out:
        out.write(lists)
    status, out = runner.run(['cmake', '-S', folder, '-B', os.path.join(folder, 'build')] + runner.cmake_flags(), folder)
    if status != 0:
        block.problems.append('does not configure:\n' + out)
    elif not block.not_run:
        status, out = runner.run(['cmake', '--build', os.path.join(folder, 'build'), '-j2'], folder, timeout=300)
        if status != 0:
            block.problems.append('does not build:\n' + out)


# ---------------------------------------------------------------------------
# C++: one project of the blocks of every page

NAMESPACE_SCOPE = re.compile(r'^(class|struct|namespace|template\s*<|enum)\b', re.M)


def cpp_source(block):
    lines = block.text.rstrip('\n').split('\n')
    if re.search(r'\bint\s+main\s*\(', block.text):
        source = '#line %d "%s"\n%s\n' % (block.line + 1, block.page, '\n'.join(lines))
        if 'Q_OBJECT' in block.text:
            source += '#include "%s.moc"\n' % block.name
        return source
    includes = ['#line %d "%s"\n%s' % (block.line + 1 + index, block.page, line)
                for index, line in enumerate(lines) if line.startswith('#include')]
    body = ['' if line.startswith('#include') else line for line in lines]
    namespace_scope = NAMESPACE_SCOPE.search('\n'.join(body))
    source = ['// A fragment of %s, in the wrapper of tests/docs/codeblocks.py.' % block.where,
              '#include <QtCore/QCoreApplication>', '#include <QtCore/QDebug>', '#include <QtCore/QString>']
    source += includes
    if not namespace_scope:
        source.append('static void docBlock()\n{')
    source.append('#line %d "%s"' % (block.line + 1, block.page))
    source += body
    source.append('#line 1 "wrapper of %s"' % block.where)
    if not namespace_scope:
        source.append('}')
    source.append('int main(int argc, char **argv)\n{\n    QCoreApplication app(argc, argv);')
    if not namespace_scope:
        source.append('    docBlock();')
    source.append('    return 0;\n}')
    if 'Q_OBJECT' in block.text:
        source.append('#include "%s.moc"' % block.name)
    return '\n'.join(source) + '\n'


def uses_qttest(block):
    """Whether a C++ block is a test of QtTest's, which links its library."""
    return re.search(r'^#include <QtTest/', block.text, re.M) is not None


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding='utf-8').read() == text:
        return
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)


def check_cpp(runner, blocks):
    folder = os.path.join(runner.work, 'cpp')
    os.makedirs(folder, exist_ok=True)
    lists = ['cmake_minimum_required(VERSION 3.16)', 'project(DocBlocks LANGUAGES CXX)',
             'set(CMAKE_CXX_STANDARD 17)', 'set(CMAKE_CXX_STANDARD_REQUIRED ON)', 'set(CMAKE_AUTOMOC ON)',
             'add_compile_options(-Wall -Wextra -Werror)', 'find_package(Kaldo REQUIRED)']
    if any(uses_qttest(block) for block in blocks):
        lists.append('find_package(Qt5 5.15 REQUIRED COMPONENTS Test)')
    for block in blocks:
        write_if_changed(os.path.join(folder, block.name + '.cpp'), cpp_source(block))
        lists += ['add_executable(%s %s.cpp)' % (block.name, block.name),
                  'target_link_libraries(%s PRIVATE Kaldo::Core%s)' % (block.name, ' Qt5::Test' if uses_qttest(block) else '')]
    write_if_changed(os.path.join(folder, 'CMakeLists.txt'), '\n'.join(lists) + '\n')
    build = os.path.join(folder, 'build')
    status, out = runner.run(['cmake', '-S', folder, '-B', build] + runner.cmake_flags(), folder)
    if status != 0:
        for block in blocks:
            block.problems.append('the project of the C++ blocks does not configure:\n' + out)
        return
    # Each program is linked anew, so that one that no longer compiles is not there.
    for block in blocks:
        if os.path.exists(os.path.join(build, block.name)):
            os.remove(os.path.join(build, block.name))
    status, out = runner.run(['cmake', '--build', build, '-j4', '--', '-k'], folder, timeout=600)
    for block in blocks:
        program = os.path.join(build, block.name)
        if not os.path.exists(program):
            # The compiler names the page's lines (#line), the linker the program.
            lines = out.split('\n')
            mine = ([line for line in lines if block.page in line]
                    or [line for line in lines if block.name in line and 'rror' in line] or lines)
            block.problems.append('does not compile:\n' + '\n'.join(mine))
            continue
        if block.not_run:
            continue
        cwd = runner.scratch('cpp-' + block.name)
        env = dict(runner.env, KALDO_FAKEHW=runner.machine, QT_FATAL_WARNINGS='1')
        run_status, run_out = runner.run([program], cwd, env=env, timeout=60)
        if run_status != 0:
            block.problems.append('compiles, but fails (status %d) on %s:\n%s' % (
                run_status, os.path.relpath(runner.machine, runner.root), run_out))


# ---------------------------------------------------------------------------

def check_page(runner, page, blocks, top_dirs):
    cwd = runner.scratch(re.sub(r'\W', '_', page))
    page_files = {block.file: block.text for block in blocks if block.file}
    for name, text in page_files.items():
        with open(os.path.join(cwd, name), 'w', encoding='utf-8') as out:
            out.write(text)
    for block in blocks:
        if block.kind == 'transcript':
            check_transcript(runner, block, cwd, top_dirs)
        elif block.kind == 'sh':
            check_sh(runner, block, cwd, top_dirs)
        elif block.kind == 'xml':
            check_xml(runner, block, cwd)
        elif block.kind == 'json':
            check_json(block)
        elif block.kind == 'qml':
            check_qml(runner, block, cwd)
        elif block.kind == 'cmake':
            check_cmake(runner, block, cwd, page_files)
        elif block.kind == 'unknown' and not block.not_run:
            block.problems.append("the test does not know how to check a block of language '%s' like this one: "
                                  "make it a transcript ('$ command' and what it writes), or mark it "
                                  "'<!-- doc-test: not run: REASON -->'" % block.lang)


def describe(block):
    how = {
        'cpp': 'compiled' + ('' if block.not_run else ' and run on the laptop'),
        'qml': ('a test case run by a test of its own' if is_qml_test_case(block) else 'compiled') if block.not_run else 'loaded on the laptop',
        'cmake': 'configured' + ('' if block.not_run else ' and built'),
        'xml': 'well-formed' if block.not_run or block.file else 'checked and loaded',
        'json': 'parsed',
        'transcript': 'commands known' if block.not_run else 'run and compared',
        'sh': 'syntax and commands known' if block.not_run else 'run',
        'unknown': 'shown only',
    }[block.kind]
    return '%-45s %-10s %s%s%s' % (block.where, block.kind, how, ' (file %s)' % block.file if block.file else '',
                                   ' -- not run: ' + block.not_run if block.not_run else '')


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    config = json.load(open(argv[1], encoding='utf-8'))
    root = config['source_dir']
    pages = ['README.md'] + sorted('docs/' + name for name in os.listdir(os.path.join(root, 'docs')) if name.endswith('.md'))
    wanted = [arg for arg in argv[2:] if arg != '--list']
    if wanted:
        pages = [page for page in pages if page in wanted or os.path.basename(page) in wanted]
    top_dirs = {entry for entry in os.listdir(root)
                if os.path.isdir(os.path.join(root, entry)) and not entry.startswith(('.', 'build'))}

    failures, blocks_of = [], {}
    for page in pages:
        blocks, prose = parse_page(root, page, failures)
        blocks_of[page] = blocks
        failures += check_prose(root, page, prose, top_dirs)
    every_block = [block for page in pages for block in blocks_of[page]]
    if '--list' in argv:
        for block in every_block:
            print(describe(block))
        return 0

    os.makedirs(config['work_dir'], exist_ok=True)
    runner = Runner(config)
    runner.install()
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(check_cpp, runner, [block for block in every_block if block.kind == 'cpp'])]
        jobs += [pool.submit(check_page, runner, page, blocks_of[page], top_dirs) for page in pages]
        for job in jobs:
            job.result()

    for block in every_block:
        print(describe(block))
    for block in every_block:
        for problem in block.problems:
            failures.append('%s: the %s block %s' % (block.where, block.kind, problem))
    for failure in failures:
        print('\nFAIL ' + failure)
    checked = len(every_block) - sum(1 for block in every_block if block.problems)
    print('\n%d code blocks of %d pages: %d passed, %d failed; %d other faults'
          % (len(every_block), len(pages), checked, len(every_block) - checked,
             len(failures) - sum(len(block.problems) for block in every_block)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
