/*
 * Tells the two kinds of input apart by their first bytes: an object file goes to ReadObject,
 * anything else to the compiler as source. A damaged object comes back as nothing, while a compile
 * failure is turned by FaultOf into the RuntimeError that callers handle for running scripts.
 */
#include "ScriptSource.h"

#include "Compiler.h"
#include "ObjectFile.h"
#include "RuntimeError.h"

namespace {

struct FaultOfProblem {
    Problem problem;
    Fault fault;
};

// A script that cannot be compiled stops before its first line runs, with
// the fault HSP gives a line it cannot run.
constexpr FaultOfProblem kFaultsOfProblems[] = {
    {Problem::Ungrammatical, Fault::Syntax},
    {Problem::NotAVariable, Fault::NotAVariable},
    {Problem::BlocksTooDeep, Fault::NestingTooDeep},
    {Problem::LoopCloserOutsideLoop, Fault::LoopWithoutRepeat},
    {Problem::ArgumentLeftOut, Fault::MissingParameter},
    {Problem::ConstantDividesByZero, Fault::DivisionByZero},
    {Problem::ConstantOfWrongType, Fault::TypeMismatch},
    {Problem::NotInRuntime, Fault::Unsupported},
    {Problem::UndefinedCommand, Fault::UnknownCommand},
    {Problem::IncludeNotFound, Fault::FileUnreadable},
};

RuntimeError FaultOf(const Diagnostic& problem) {
    // A problem without a row in the table is reported as a syntax fault. Only the first of the
    // problem's names is passed on.
    Fault fault = Fault::Syntax;
    for (const FaultOfProblem& row : kFaultsOfProblems)
        if (row.problem == problem.problem)
            fault = row.fault;
    return RuntimeError{fault, problem.line, problem.names.empty() ? std::string() : problem.names.front()};
}

}  // namespace

std::optional<Program> ReadScript(const std::string& bytes, const std::string& fileName) {
    // Input shorter than the mark compares unequal and so counts as source.
    if (bytes.compare(0, sizeof kObjectMagic, kObjectMagic, sizeof kObjectMagic) == 0) {
        std::optional<ObjectCode> object = ReadObject(bytes);
        if (!object)
            return std::nullopt;
        // A name stored in the object wins over the file's.
        if (object->program.scriptName.empty())
            object->program.scriptName = fileName;
        return std::move(object->program);
    }
    try {
        return CompileProgram(bytes, fileName);
    } catch (const CompileFailure& failure) {
        throw FaultOf(failure.problem);
    }
}
