/*
 * Gathers the member initialisers of lower constructors, or their leading Java constructor call,
 * at the one constructor that remains. Construction ranks the bases and fields of the composed
 * class and records what the target's own list initialises. Take then drops the lower entries that
 * a higher layer already covers, rewrites the names in the rest to suit the target and moves them
 * over. What has been initialised, and which parameters were used, is remembered from one Take to
 * the next, so sources must come from the highest layer down. KeepsDelegationAlone and
 * SortByDeclaration judge the joined list, and so belong after the last Take.
 */
#include "composer/transform/InitializerMerge.h"

#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/JavaSyntax.h"
#include "composer/transform/ModuleIncludes.h"
#include "composer/transform/ModuleTransform.h"
#include "parser/model/VarInfo.h"
#include "parser/tree/NodeBaseClass.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/NodeInitDecl.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

using namespace Tavik;

namespace {

/// The layer that wrote the constructor, and the mixin where a class takes the constructor in from one.
Str OwnerOf(const NodeFuncDef& def)
{
    // The text goes into messages, but RememberParameterUses also compares it to tell whether two
    // uses come from different layers, so it has to differ between them.
    const VUDModule& module = *def.GetDecl()->GetInfo()->GetModule();
    const Str layer = "layer " + module.GetLayer().GetLayerName();
    return module.IsMixin() ? "the mixin " + module.GetMixinName() + " of " + layer : layer;
}

/// Whether the parameter named here stands alone in `std::move(p)` or `std::forward<T>(p)`, which hand it on to be
/// moved from.
bool IsMovedAway(const Token& name)
{
    // The brackets must enclose the name alone: `std::move(p)` passes, while `std::move(p.x)`
    // fails because a "." follows the name.
    const Token* open = PrevSignificant(&name);
    if (!IsKind(open, TOK_OPEN_ROUND) || !IsKind(NextSignificant(&name), TOK_CLOSE_ROUND))
        return false;
    const Token* callee = PrevSignificant(open);
    if (HasText(callee, "move"))
        return true;
    // The template arguments of `forward` may themselves end in a template, as in
    // `std::forward<std::vector<T>>(p)`, where the scanner may give the two closing angles as one
    // token.
    if (!HasText(callee, ">") && !HasText(callee, ">>"))
        return false;
    // Walks back over the template arguments to the word in front of them. The brackets and
    // separators end the search, so that a `forward` in an earlier argument or statement is not
    // taken for this call's.
    while (callee && !HasText(callee, "forward") &&
           !IsKind(callee, TOK_OPEN_ROUND, TOK_CLOSE_ROUND, TOK_OPEN_CURLY, TOK_SEMI_COLON, TOK_COLON, TOK_COMMA))
        callee = PrevSignificant(callee);
    return HasText(callee, "forward") && HasText(NextSignificant(callee), "<");
}

/// Whether `std::move` of a parameter of that type copies it rather than moves from it: it hands on a const object,
/// or one of a built-in arithmetic or pointer type.
bool IsCopiedByMove(const Declarator& param)
{
    // Stays true only while each word of the type is a built-in one, `volatile` or a reference
    // sign: `int&` gives true, `Str` false. `const Str&` gives true at its `const`, before the
    // other words matter. A declarator without a type gives false, so that a move of it counts as
    // a move.
    bool isBuiltIn = param.type.first != nullptr;
    for (Token* token = param.type.first; token; token = NextSignificant(token)) {
        if (token->is(TOK_CONST) || token->is(TOK_STAR))
            return true;
        isBuiltIn = isBuiltIn &&
                    (IsBuiltInType(token) || token->is(TOK_VOLATILE) || HasText(token, "&") || HasText(token, "&&"));
        token = EndOfGroup(token);
        if (token == param.type.last)
            break;
    }
    return isBuiltIn;
}

/// An operator whose operand is not evaluated, and so reads no value.
bool IsUnevaluatedOperator(const Token& token)
{
    return token.is(TOK_SIZEOF) || HasText(&token, "alignof") || HasText(&token, "decltype") ||
           HasText(&token, "noexcept");
}

struct ParameterName {
    const Token* name;
    int index;
};

/// The names in the code that read the function's parameters. An unevaluated operand reads nothing, and a lambda's
/// own parameter hides one of its name.
std::vector<ParameterName> ParametersRead(TokenRange code, const NodeFuncParams& params)
{
    std::vector<ParameterName> names;
    // The parameter lists of the lambdas that the walk is in, each with the "}" that ends the lambda.
    std::vector<std::pair<TokenRange, const Token*>> lambdas;
    // The step to the next token starts from wherever the loop body left `token`, so a branch
    // skips code by setting `token` to the bracket that closes it. The walk ends behind
    // `code.last`, not at the end of the file.
    for (const Token* token = code.first; token; token = token == code.last ? nullptr : token->next()) {
        if (IsUnevaluatedOperator(*token)) {
            // In `sizeof...(args)` the dots stand between the operator and its bracket, so they
            // are stepped over before the bracketed operand is skipped.
            const Token* operand = NextSignificant(token);
            if (IsKind(operand, TOK_ELLIPSIS))
                operand = NextSignificant(operand);
            if (IsKind(operand, TOK_OPEN_ROUND) && (token = MatchingBracket(operand)) == nullptr)
                break;
        } else if (token->is(TOK_OPEN_SQUARE) && StartsLambda(*token)) {
            const Token* capturesEnd = MatchingBracket(token);
            // A generic lambda may have `<class T>` between its captures and its parameters. A
            // lambda without a parameter list is not remembered, as it has no parameter that could
            // hide a name.
            Token* open = NextSignificant(capturesEnd);
            if (HasText(open, "<") && MatchingAngle(open))
                open = NextSignificant(MatchingAngle(open));
            const Token* body = capturesEnd ? FindLambdaBody(*capturesEnd) : nullptr;
            if (IsKind(open, TOK_OPEN_ROUND) && body)
                lambdas.push_back({{open, MatchingBracket(open)}, MatchingBracket(body)});
        } else if (IsName(token) && IsUnqualified(*token)) {
            // All lambdas around the name count, not just the innermost. In `[](int p) { return []
            // (int q) { return p + q; }; }` the inner `p` is the outer lambda's, and no read of
            // the constructor's parameter.
            const auto hides = [&](const auto& lambda) { return Mentions(lambda.first, token->view()); };
            const int index = params.Find(token->view());
            if (index >= 0 && std::none_of(lambdas.begin(), lambdas.end(), hides))
                names.push_back({token, index});
        }
        // A lambda hides names only up to its closing "}", so its parameters are forgotten there
        // and the same name behind it counts as a read again.
        while (!lambdas.empty() && lambdas.back().second == token)
            lambdas.pop_back();
    }
    return names;
}

bool HoldsDirective(TokenRange code)
{
    for (const Token& token : code)
        if (IsDirective(token))
            return true;
    return false;
}

/// The directive lines that lead to the entry's branch of each conditional that holds it: entries with the same ones
/// stand in the list under the same condition.
Str ConditionOf(const BranchInitializer& branch)
{
    // Conditions are compared as text, not by meaning: two separate blocks that both open with
    // `#if A` give equal strings. Both directives are needed, since an `#else` alone does not tell
    // which condition it belongs to. An entry outside all conditionals gives an empty string.
    Str condition;
    const auto write = [&](const Token* directive) {
        const Token* end = EndOfDirective(*directive);
        for (const Token* token = directive; token && token != end; token = token->next())
            condition << token->view();
        condition << '\n';
    };
    for (const BranchInitializer::Branch& each : branch.branches) {
        write(each.conditional);
        write(each.head);
    }
    return condition;
}

/// The key of a base: the last word of its name.
Str BaseKeyOf(TokenRange name)
{
    const Token* word = LastWordOfName(name);
    return word ? Str(word->view()) : Str();
}

// Such an entry's name tells nothing certain about the member it initialises, so the merge neither
// drops it nor sorts a list that holds one.
bool IsMadeByMacro(const Initializer& entry)
{
    return IsMacroName(entry.name.first);
}

} // namespace

InitializerMerge::InitializerMerge(NodeFuncDef& target, VUDModule& module) : m_Target(target), m_Module(module)
{
    NameParameters(target);
    // The compiler initialises the bases first, in the order of the class's head, and then the fields.
    const std::vector<VUDModule*>& layerModules = m_Module.GetTransformationModule()->GetModules();
    // A rank is the size of the map before the insertion, plus one, and a name already present
    // keeps its first rank without using up a number. Bases `A` and `B` with fields `x` and `y`
    // get 1, 2, 3 and 4, also when a second layer names `A` again.
    for (const VUDModule* layerModule : layerModules)
        for (const NodeBaseClass* base : layerModule->GetBases())
            if (const Str word = BaseKeyOf({base->GetID()->GetFirstToken(), base->GetLastToken()}); !word.IsEmpty()) {
                m_BaseOf.emplace(word, word);
                m_RankOf.emplace(word, m_RankOf.size() + 1);
            }
    // Each alias found goes into the map that the next lookup searches, so an alias of an alias
    // leads to the base too, if the inner one came earlier in the walk. Types that lead to no base
    // are left out.
    for (const VUDModule* layerModule : layerModules)
        for (const Token* name : layerModule->GetParsedMemberTypes())
            if (const auto base = m_BaseOf.find(BaseKeyOf(AliasedType(*name))); base != m_BaseOf.end())
                m_BaseOf.emplace(Str(name->view()), Str(base->second));
    for (const VUDModule* layerModule : layerModules)
        for (const MemberVarInfo* field : layerModule->GetFields())
            m_RankOf.emplace(field->GetStrName(), m_RankOf.size() + 1);
    // Both calls look up keys and ranks, so they must follow the loops that fill the two maps.
    RememberInitialized(target);
    RememberParameterUses(target);
    if (const TokenRange call = FindJavaConstructorCall(target))
        m_ConstructorCall = static_cast<CTokens>(call.first->type());
}

void InitializerMerge::Take(NodeFuncDef& source)
{
    TakeConstructorCall(source);
    if (!source.Init())
        return;
    // Works on the source's body alone, so it can run before anything is dropped, and also covers
    // a parameter whose last use goes away with an overridden entry.
    KeepParametersUsed(source, m_Module);
    std::vector<Place> places;
    // The overridden entries must go before RememberInitialized records this list, or its entries
    // would find themselves there and give way to themselves. The list is asked for again because
    // removing its last entry can leave the source without one.
    if (!DropOverridden(source, places) || !source.Init())
        return;
    RememberInitialized(source);
    // Has to come before Translate, because it finds the parameters by the names that the source
    // gives them.
    RememberParameterUses(source);
    const std::vector<BranchInitializer> entries = source.Init()->GetInitializersOfEveryBranch();
    // A full pass of its own: UnhideNames may rename parameters of the target, and Translate
    // writes the target's current names into the entries. In one pass, an entry translated early
    // could keep a name that a later one makes invalid.
    for (const BranchInitializer& branch : entries)
        UnhideNames(branch.entry.arguments, source);
    for (const BranchInitializer& branch : entries)
        Translate(branch.entry.arguments, source);
    source.MoveInitializer(&m_Target);
    PutInPlace(places);
}

bool InitializerMerge::KeepsDelegationAlone() const
{
    const NodeInitDecl* list = m_Target.Init();
    if (!list || !m_Module.IsCppModule())
        return true;
    // A single entry may delegate freely, so only a list of two or more can break the rule. With
    // class `Named`, the list `Named(1)` passes, and `Named(1), size(2)` is reported.
    const std::vector<Initializer> entries = list->GetInitializers();
    const Str& className = m_Module.GetOrigClassName();
    const auto delegates = [&](const Initializer& entry) { return CodeOf(entry.name) == className; };
    if (entries.size() < 2 || std::none_of(entries.begin(), entries.end(), delegates))
        return true;
    ErrorLog::Fail("constructor of " + className +
                       " delegates to another constructor, which leaves no room for the initialisers of other layers",
                   *m_Target.GetDecl()->GetNameNode()->GetFirstToken());
    return false;
}

void InitializerMerge::SortByDeclaration() const
{
    NodeInitDecl* list = m_Target.Init();
    if (!list || !m_Module.IsCppModule())
        return;
    // An entry under an #if must stay there, and an entry that a macro makes may stand for any member.
    const std::vector<Initializer> entries = list->GetInitializers();
    if (HoldsDirective(list->GetTokens()) || std::any_of(entries.begin(), entries.end(), IsMadeByMacro))
        return;
    std::vector<size_t> ranks(entries.size());
    std::transform(entries.begin(), entries.end(), ranks.begin(),
                   [this](const Initializer& entry) { return RankOf(entry); });
    // Each element of `order` is the old index of the entry that goes there. Ranks 3, 0, 1 give
    // the order 1, 2, 0. The sort is stable, so that entries sharing rank 0 keep their relative
    // order, and a list already in order is not touched.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ranks[a] < ranks[b]; });
    if (!std::is_sorted(ranks.begin(), ranks.end()))
        list->Reorder(order);
}

void InitializerMerge::TakeConstructorCall(NodeFuncDef& source)
{
    const TokenRange call = FindJavaConstructorCall(source);
    if (!call)
        return;
    // The superclass is constructed once, as the highest layer that says how asks.
    if (m_ConstructorCall != TOK_NONE) {
        if (m_ConstructorCall == TOK_SUPER && call.first->is(TOK_SUPER))
            RemoveTokens(call);
        return;
    }
    m_ConstructorCall = static_cast<CTokens>(call.first->type());
    // The call travels as text, so its names are translated in place first and the tokens removed
    // only after the copy is made. It goes right behind the "{" because Java wants such a call as
    // the first statement.
    Translate(call, source);
    InsertAfter(*m_Target.Body()->GetFirstToken(), "\n\t" + CodeOf(call));
    RemoveTokens(call);
}

bool InitializerMerge::DropOverridden(NodeFuncDef& source, std::vector<Place>& places)
{
    const Str owner = OwnerOf(source);
    // The last entry so far that stays and stands outside all conditionals. It becomes the anchor
    // for the place of a dropped one, and remains null until there is one.
    Token* lastOutside = nullptr;
    const std::vector<BranchInitializer> entries = source.Init()->GetInitializersOfEveryBranch();
    for (const BranchInitializer& branch : entries) {
        const Initializer& entry = branch.entry;
        const Str member = KeyOf(entry);
        const auto above = m_Initialized.find(member);
        if (above == m_Initialized.end() || IsMadeByMacro(entry) || !source.Init()) {
            lastOutside = branch.branches.empty() ? entry.tokens.last : lastOutside;
            continue;
        }
        // Null where the higher layer initialises the member in every branch, and then the lower
        // entry can go whatever its own condition is. With the higher `x` only under `#if A`, a
        // lower `x` under the same `#if A` may go too, but a lower `x` outside it may not.
        const Token* conditional = above->second.conditionalEntry;
        if (conditional && above->second.condition != ConditionOf(branch)) {
            ErrorLog::Fail("the initialiser of " + member + " of " + above->second.owner +
                               " stands under a conditional, and that of " + owner +
                               " gives way to it in every branch, which leaves " + member +
                               " without one where the condition is false: write the conditional inside the "
                               "parentheses of one initialiser, or one in each branch, with an #else",
                           *conditional);
            return false;
        }
        const bool isRemoved = source.Init()->RemoveInitializer(entry);
        // The higher entry takes the place of one that opens the branches behind it by leading the list, which only
        // the first one of the list does: one behind an entry that gives way too would follow it without a comma.
        const bool leadsList = &branch == &entries.front();
        // Tried only after the ordinary removal failed, and only where the target has exactly one
        // entry for the member outside its conditionals, since that entry must then fill the gap
        // in front of the branches.
        const bool opensBranches =
            !isRemoved && leadsList && InitializesOnceOutside(member) && source.Init()->RemoveHead(entry);
        if (!isRemoved && !opensBranches) {
            ErrorLog::Fail("the initialiser of " + member + " of " + owner + " gives way to that of " +
                               above->second.owner +
                               ", but a directive parts it from its comma, so that it cannot go in every branch: "
                               "write the conditional inside the parentheses of one initialiser, or a comma in front "
                               "of each entry in its branch",
                           *entry.tokens.first);
            return false;
        }
        places.push_back({member, lastOutside, opensBranches});
    }
    return true;
}

// Runs after the source's list has joined the target's. Without a directive in the list there is
// nothing to do, as SortByDeclaration can order it as a whole.
void InitializerMerge::PutInPlace(const std::vector<Place>& places) const
{
    NodeInitDecl* list = m_Target.Init();
    if (places.empty() || !list || !m_Module.IsCppModule() || !HoldsDirective(list->GetTokens()))
        return;
    for (const Place& place : places) {
        // Read anew for each place, since a move changes the positions of the entries.
        const std::vector<BranchInitializer> entries = list->GetInitializersOfEveryBranch();
        const auto isMember = [&](const BranchInitializer& branch) { return KeyOf(branch.entry) == place.member; };
        const auto isPlace = [&](const BranchInitializer& branch) { return branch.entry.tokens.last == place.behind; };
        const auto rank = m_RankOf.find(place.member);
        const size_t higher = std::find_if(entries.begin(), entries.end(), isMember) - entries.begin();
        // How many entries stand in front of the place: 0 where it is the front of the list. An
        // anchor that is not found gives one more than the list holds, which the test below turns
        // down.
        const size_t inFront =
            place.behind ? std::find_if(entries.begin(), entries.end(), isPlace) - entries.begin() + 1 : 0;
        if (higher >= entries.size() || !entries[higher].branches.empty() ||
            std::count_if(entries.begin(), entries.end(), isMember) != 1)
            continue;
        // Where the list opens with branches, the entry must lead it, in order or not.
        bool isInOrder =
            place.opensBranches || (rank != m_RankOf.end() && inFront <= entries.size() && higher >= inFront);
        // Take ranks `a` 1, `b` 2, `c` 3 and the list `a`, `c` under an `#if`, then the higher
        // `b`, whose place is behind `a`. One entry is in front and 1 < 2, and behind it 3 > 2, so
        // `b` moves. An unknown member starts with `isInOrder` false, and the short circuit keeps
        // `rank` from being read.
        for (size_t i = 0; i < entries.size() && !place.opensBranches; ++i) {
            const size_t entryRank = RankOf(entries[i].entry);
            isInOrder = isInOrder && !IsMadeByMacro(entries[i].entry) &&
                        (i == higher || (i < inFront ? entryRank < rank->second : entryRank > rank->second));
        }
        if (isInOrder)
            list->MoveBehind(entries[higher].entry, place.behind ? *place.behind : *list->GetFirstToken(),
                             place.opensBranches);
    }
}

/// A list may name a member twice itself, in the branches of a conditional, and give way to itself in neither.
void InitializerMerge::RememberInitialized(const NodeFuncDef& def)
{
    if (!def.Init())
        return;
    const std::vector<BranchInitializer> entries = def.Init()->GetInitializersOfEveryBranch();
    for (const BranchInitializer& branch : entries) {
        const Token* conditional =
            InitializesInEveryBranch(entries, CodeOf(branch.entry.name).View()) ? nullptr : branch.entry.tokens.first;
        // The first entry for a key stays, so with sources taken from the top down the owner named
        // in messages is the highest layer that initialises the member.
        m_Initialized.try_emplace(KeyOf(branch.entry), Initialized{OwnerOf(def), conditional, ConditionOf(branch)});
    }
}

bool InitializerMerge::InitializesOnceOutside(const Str& member) const
{
    const std::vector<BranchInitializer> entries =
        m_Target.Init() ? m_Target.Init()->GetInitializersOfEveryBranch() : std::vector<BranchInitializer>();
    const auto isMember = [&](const BranchInitializer& branch) { return KeyOf(branch.entry) == member; };
    const auto found = std::find_if(entries.begin(), entries.end(), isMember);
    // Counting from the first match is enough, since none lies before it. A second one, even
    // inside a conditional, makes the answer false.
    return found != entries.end() && found->branches.empty() && std::count_if(found, entries.end(), isMember) == 1;
}

/// The entries of all layers run in the order in which the class declares its members, whatever the layer.
void InitializerMerge::RememberParameterUses(const NodeFuncDef& def)
{
    if (!def.Init() || !m_Module.IsCppModule())
        return;
    const Str owner = OwnerOf(def);
    const size_t known = m_ParameterUses.size();
    for (const BranchInitializer& branch : def.Init()->GetInitializersOfEveryBranch())
        for (const auto& [name, index] : ParametersRead(branch.entry.arguments, *def.Params())) {
            const Token* entry = branch.entry.tokens.first;
            const bool movesAway = IsMovedAway(*name) && !IsCopiedByMove(def.Params()->GetParam(index));
            // Neighbouring reads of one parameter in one entry are merged, and the result moves
            // away if either does: `x(p.size(), std::move(p))` becomes one use that moves.
            if (m_ParameterUses.size() > known && m_ParameterUses.back().entry == entry &&
                m_ParameterUses.back().index == index)
                m_ParameterUses.back().movesAway = m_ParameterUses.back().movesAway || movesAway;
            else
                m_ParameterUses.push_back({index, movesAway, RankOf(branch.entry), Str(name->view()),
                                           CodeOf(branch.entry.name), owner, entry});
        }
    // Compares only the new uses with the older ones, so no pair is reported twice. Parameters
    // match by place, because layers may name them differently. If `a` is declared before `b`, a
    // lower `a(std::move(p))` with a higher `b(p)` warns, while a lower `b(std::move(p))` with a
    // higher `a(p)` does not. Equal ranks tell no order and give no warning.
    for (size_t i = known; i < m_ParameterUses.size(); ++i)
        for (size_t j = 0; j < known; ++j) {
            const ParameterUse& lower = m_ParameterUses[i];
            const ParameterUse& higher = m_ParameterUses[j];
            const bool isLowerFirst = lower.rank < higher.rank;
            const ParameterUse& first = isLowerFirst ? lower : higher;
            const ParameterUse& second = isLowerFirst ? higher : lower;
            if (lower.index == higher.index && first.movesAway && lower.rank != higher.rank &&
                lower.owner != higher.owner)
                ErrorLog::OnWarning("the initialiser of " + first.member + " of " + first.owner + " moves parameter " +
                                        first.parameter + " away before that of " + second.member + " of " +
                                        second.owner + " reads it, as the class declares " + first.member + " first",
                                    *first.entry);
        }
}

Str InitializerMerge::KeyOf(const Initializer& entry) const
{
    Str name = CodeOf(entry.name);
    // An exact match with a field or base wins, so that a qualified name or alias is reduced to
    // its last word only where the written name is unknown. A name that leads to no base is its
    // own key.
    if (m_RankOf.count(name) != 0)
        return name;
    const auto base = m_BaseOf.find(BaseKeyOf(entry.name));
    return base == m_BaseOf.end() ? name : base->second;
}

size_t InitializerMerge::RankOf(const Initializer& entry) const
{
    const auto found = m_RankOf.find(KeyOf(entry));
    return found == m_RankOf.end() ? 0 : found->second;
}

void InitializerMerge::KeepParametersUsed(NodeFuncDef& source, const VUDModule& module)
{
    if (!module.IsCppModule())
        return;
    const TokenRange body = source.Body()->GetTokens();
    // Goes backwards because each statement is inserted directly behind the "{": for `p` and `q`,
    // `(void)q;` goes in first and `(void)p;` in front of it, which leaves them in parameter
    // order. A pack cannot stand unexpanded in a cast, so it is used through `sizeof...` instead.
    for (int i = source.Params()->GetCount() - 1; i >= 0; --i) {
        const Declarator& param = source.Params()->GetParam(i);
        if (!param.name)
            continue;
        bool isUsed = false;
        for (const Token& token : body)
            isUsed = isUsed || (token.view() == param.name->view() && IsUnqualified(token));
        const bool isPack = IsKind(param.type.last, TOK_ELLIPSIS);
        if (!isUsed)
            InsertAfter(*body.first, isPack ? Str(" (void)sizeof...(") << param.name->view() << ");"
                                            : Str(" (void)") << param.name->view() << ';');
    }
}

/// A name that is no member of the class may be a base's, a global or anything else. No qualifier fits them all.
void InitializerMerge::UnhideNames(TokenRange code, const NodeFuncDef& source)
{
    for (const Token& token : code) {
        // The source's own parameters are left alone, as Translate replaces them by position.
        if (!IsName(&token) || !IsUnqualified(token) || source.Params()->Find(token.view()) >= 0)
            continue;
        const int index = m_Target.Params()->Find(token.view());
        // A member can stay hidden here, because Translate reaches it with a qualifier. For any
        // other name, such as a global `limit` beside a target parameter `limit`, the parameter
        // has to give up the name.
        if (index >= 0 && !m_Module.GetTransformedClass()->GetMember(token.text()))
            RenameParameter(index);
    }
}

/// The body goes on using the old name, for a variable that takes over the value.
void InitializerMerge::RenameParameter(int index)
{
    Token& parameter = *m_Target.Params()->GetParam(index).name;
    // Copied before the token's text changes, as the old name is still needed to find its uses and
    // to declare the variable in the body.
    const Str oldName = parameter.view();
    const Str newName = MakeParamName(index, {m_Target.GetFirstToken(), m_Target.GetLastToken()});
    parameter.text(newName.c_str());
    if (m_Target.Init())
        for (const BranchInitializer& branch : m_Target.Init()->GetInitializersOfEveryBranch())
            for (Token& token : branch.entry.arguments)
                if (HasText(&token, oldName.View()) && IsUnqualified(token))
                    token.text(newName.c_str());

    // The cast follows the parameter's own type. For `Str limit` it yields `Str&&`, so the value
    // is moved into the variable; for `Str& limit` the references collapse to `Str&`, and the
    // variable refers to the same object. The `(void)` keeps a body that never reads it from
    // causing a warning.
    const Str type = "decltype(" + newName + ")";
    InsertAfter(*m_Target.Body()->GetFirstToken(),
                " " + type + " " + oldName + " = static_cast<" + type + "&&>(" + newName + "); (void)" + oldName + ";");
}

void InitializerMerge::Translate(TokenRange code, const NodeFuncDef& source) const
{
    TransformedModule& composedClass = *m_Module.GetTransformedClass();
    for (Token& token : code) {
        if (!IsName(&token) || !IsUnqualified(token))
            continue;
        // The order of the cases matters: a parameter of the source hides template parameters and
        // members of the same name, so it is tried first. It is matched by position: the source's
        // second parameter `n` becomes whatever the target calls its second.
        if (const int index = source.Params()->Find(token.view()); index >= 0) {
            if (const Token* name = m_Target.Params()->GetParam(index).name)
                token.text(name->text());
        } else if (const Token* param = TemplateParamAbove(token, *source.GetDecl(), *m_Target.GetDecl())) {
            token.text(param->text());
        } else if (const Token* param = ClassTemplateParamAbove(token, *source.GetDecl(), *m_Target.GetDecl())) {
            token.text(param->text());
        } else if (m_Target.Params()->Find(token.view()) >= 0) {
            // The name means something else at the source but would now hit a parameter of the
            // target. In Java the class name is used, since the arguments of a constructor call
            // may not refer to `this`.
            const bool isJavaLike = IsJavaLike(m_Target.GetLanguage());
            InsertBefore(token, isJavaLike ? composedClass.GetOrigClassName() + "." : Str("this->"));
        } else if (m_Target.GetDecl()->IsInClassBody() && !source.GetDecl()->IsInClassBody() &&
                   composedClass.GetStack().IsOtherModuleName(token.text(), composedClass.GetName())) {
            // Code that moves from outside the class into its body can name a class which the
            // place it came from had included, so the include has to come along.
            ModuleIncludes::AddInclude(*m_Module.GetIncludes(), token.text());
        }
    }
}
