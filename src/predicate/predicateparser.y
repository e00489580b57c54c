/* SPDX-License-Identifier: MIT */
/*
 * The grammar of the predicate language: leaves test an interface or compare
 * one interface property with a literal, and every AND or OR stands in its own
 * brackets with exactly two operands. There is no error recovery: the first
 * syntax error ends the parse.
 *
 * The parser's stack starts with room for 200 entries and doubles up to
 * 10000; a text whose nesting would take the stack to 10000 entries fails
 * with "memory exhausted".
 */

%code requires {
#include <Kaldo/predicate.h>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#ifndef YY_TYPEDEF_YY_SCANNER_T
#define YY_TYPEDEF_YY_SCANNER_T
typedef void *yyscan_t;
#endif

namespace Kaldo
{
struct PredicateParseContext;
}
}

%code {
#include "predicate_p.h"
#include "predicatescanner.h"

#include <QtCore/QtGlobal>

#include <memory>

static void kaldo_predicate_error(yyscan_t, Kaldo::PredicateParseContext *context, const char *message)
{
    // The parser stops at the token it has just read.
    context->errorOffset = context->tokenStart;
    qCWarning(KALDO_PREDICATE_LOG, "ERROR from kaldo predicate parser: %s", message);
}

using Kaldo::Predicate;
using Kaldo::PredicatePrivate;
}

%define api.pure full
%define api.prefix {kaldo_predicate_}
%define api.token.prefix {TOKEN_}
%define parse.error simple
%param {yyscan_t scanner}
%parse-param {Kaldo::PredicateParseContext *context}

%union {
    Kaldo::Predicate *predicate;
    QString *text;
    QVariant *value;
    QStringList *strings;
    bool boolean;
    int integer;
    double real;
}

%token EQUALS MASK AND OR IS
%token <boolean> BOOLEAN
%token <text> STRING IDENTIFIER
%token <integer> INTEGER
%token <real> REAL

%type <predicate> predicate atom
%type <value> value
%type <strings> strings

/* Whatever is still on the stack when the parse ends, or unwinds after an error, is released. */
%destructor { delete $$; } <predicate> <text> <value> <strings>

%%

query
    : predicate { context->result.reset($1); }
    ;

predicate
    : atom { $$ = $1; }
    | '[' predicate OR predicate ']' { $$ = PredicatePrivate::compound(Predicate::Disjunction, $2, $4); }
    | '[' predicate AND predicate ']' { $$ = PredicatePrivate::compound(Predicate::Conjunction, $2, $4); }
    ;

atom
    : IDENTIFIER '.' IDENTIFIER EQUALS value
        {
            const std::unique_ptr<QString> interface($1), property($3);
            const std::unique_ptr<QVariant> value($5);
            $$ = new Predicate(*interface, *property, *value, Predicate::Equals);
        }
    | IDENTIFIER '.' IDENTIFIER MASK value
        {
            const std::unique_ptr<QString> interface($1), property($3);
            const std::unique_ptr<QVariant> value($5);
            $$ = new Predicate(*interface, *property, *value, Predicate::Mask);
        }
    | IS IDENTIFIER
        {
            const std::unique_ptr<QString> interface($2);
            $$ = new Predicate(*interface);
        }
    ;

value
    : STRING { const std::unique_ptr<QString> text($1); $$ = new QVariant(*text); }
    | BOOLEAN { $$ = new QVariant($1); }
    | INTEGER { $$ = new QVariant($1); }
    | REAL { $$ = new QVariant($1); }
    | '{' strings '}' { const std::unique_ptr<QStringList> strings($2); $$ = new QVariant(*strings); }
    ;

/* Right-recursive: the innermost (last written) string is appended first, so a list reads in reverse. */
strings
    : %empty { $$ = new QStringList; }
    | STRING { const std::unique_ptr<QString> text($1); $$ = new QStringList(*text); }
    | STRING ',' strings { const std::unique_ptr<QString> text($1); $3->append(*text); $$ = $3; }
    ;

%%
