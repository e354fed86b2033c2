#include "solver/fast_engine.hpp"

#include "algebra/parsed_line.hpp"
#include "algebra/penalties.hpp"
#include "algebra/squares.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/parsed_terms.hpp"
#include "poly/term_arrays.hpp"
#include "poly/work_poll.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gradijent {

namespace {

// One constraint's penalty K*g^2: the same text every time it is appended.
struct Penalty {
    bool built = false;
    std::string text; // as ScalePolynomial gives it
    bool regular = false;
    std::vector<ParsedTerm> terms;
    long termCount = 0;
};

// What the terms of one parsed text add to the running sums at the current
// point: the same for every copy of a penalty in the objective.
struct Summands {
    std::vector<Extended> value;
    std::vector<float> dx;
    std::vector<float> dy;
    std::vector<float> a;
    std::vector<Extended> b; // doubled, as B takes them
};

void ValueSummands(const std::vector<ParsedTerm>& terms, float x, float y, Summands& out) {
    out.value.clear();
    for (const ParsedTerm& term : terms) {
        out.value.push_back(ValueSummand(term, x, y));
    }
}

void DerivativeSummands(const std::vector<ParsedTerm>& terms, float x, float y, Summands& out) {
    out.dx.clear();
    out.dy.clear();
    float summand = 0.0f;
    for (const ParsedTerm& term : terms) {
        if (DerivativeSummand(term, 'X', x, y, summand)) {
            out.dx.push_back(summand);
        }
        if (DerivativeSummand(term, 'Y', x, y, summand)) {
            out.dy.push_back(summand);
        }
    }
}

void StepSummands(const std::vector<ParsedTerm>& terms, LineFactors& factors, Summands& out,
                  std::vector<float>& b) {
    out.a.clear();
    out.b.clear();
    b.clear();
    for (const ParsedTerm& term : terms) {
        AppendStepSummands(term, factors, out.a, b);
    }
    for (float s : b) {
        out.b.push_back(2 * static_cast<Extended>(s));
    }
}

// Every addition of a sum is stored as a Single, in text order.
template <class T> float Accumulate(float sum, const std::vector<T>& summands) {
    for (const T& s : summands) {
        sum = StoreSingle(static_cast<Extended>(sum) + s);
    }
    return sum;
}

class FastEngine final : public SolveEngine {
  public:
    void Start(WorkingTask& task) override {
        // The intake has built the arrays of these texts already.
        if (!ParseRegularTerms(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps,
                               objective_)) {
            literal_ = true;
        }
        terms_ = CountTerms(task.ObjectiveText);
        for (std::size_t k = 0; k < 4; ++k) {
            if (task.ConstraintText[k] != kAbsent) {
                constraintParsed_[k] =
                    ParseRegularTerms(task.ConstraintText[k], task.ConstraintCoefs[k],
                                      task.ConstraintExps[k], constraints_[k]);
            }
        }
    }

    float ObjectiveValue(WorkingTask& task) override {
        if (!literal_) {
            try {
                return Value(task.CurX, task.CurY);
            } catch (const ArithmeticFault&) {
                GoLiteral(task); // the texts say which fault, and where
            }
        }
        return EvaluatePolynomial(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps,
                                  task.CurX, task.CurY);
    }

    float ConstraintValue(WorkingTask& task, std::size_t k) override {
        if (constraintParsed_[k]) {
            try {
                return EvaluateParsed(constraints_[k], task.CurX, task.CurY);
            } catch (const ArithmeticFault&) {
            }
        }
        return EvaluatePolynomial(task.ConstraintText[k], task.ConstraintCoefs[k],
                                  task.ConstraintExps[k], task.CurX, task.CurY);
    }

    void AugmentWithPenalties(WorkingTask& task) override {
        if (literal_) {
            gradijent::AugmentWithPenalties(task);
            return;
        }
        bool irregular = false;
        for (std::size_t k = 0; k < 4; ++k) {
            if (task.ConstraintText[k] == kAbsent) {
                continue;
            }
            if (ConstraintValue(task, k) > 0.0f) {
                const Penalty& penalty = PenaltyOf(task, k);
                if (!penalty.text.empty()) {
                    AppendSignedPiece(task.ObjectiveText, penalty.text);
                    appended_.push_back(static_cast<std::uint8_t>(k));
                    terms_ += penalty.termCount;
                    irregular = irregular || !penalty.regular;
                }
            }
        }
        if (irregular) {
            GoLiteral(task);
        }
    }

    void ComputeGradientAndStep(WorkingTask& task) override {
        if (!literal_) {
            try {
                FastGradientAndStep(task);
                return;
            } catch (const ArithmeticFault&) {
            } catch (const NotFixedNotation&) {
            }
            GoLiteral(task);
        }
        ComputeGradientAndStepLiterally(task);
    }

    long ObjectiveTerms(const WorkingTask& task) override {
        return literal_ ? CountTerms(task.ObjectiveText) : terms_;
    }

  private:
    // From here on every step works on the texts, which need their arrays.
    void GoLiteral(WorkingTask& task) {
        literal_ = true;
        appended_.clear();
        appended_.shrink_to_fit();
        BuildTermArrays(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps);
    }

    const Penalty& PenaltyOf(const WorkingTask& task, std::size_t k) {
        Penalty& penalty = penalties_[k];
        if (!penalty.built) {
            // Built when first needed, as the method builds it, so that a fault
            // in it comes at the same step.
            penalty.text =
                ScalePolynomial(SquarePolynomial(task.ConstraintText[k]), task.PenaltyText);
            penalty.built = true;
            std::string piece;
            AppendSignedPiece(piece, penalty.text);
            penalty.termCount = CountTerms(piece);
            try {
                penalty.regular = ParseRegularTerms(piece, penalty.terms);
            } catch (const ArithmeticFault&) {
                penalty.regular = false;
            }
        }
        return penalty;
    }

    bool Uses(std::size_t k) const { return penalties_[k].built && penalties_[k].regular; }

    float Value(float x, float y) {
        float value = 0.0f;
        for (const ParsedTerm& term : objective_) {
            value = StoreSingle(value + ValueSummand(term, x, y));
        }
        for (std::size_t k = 0; k < 4; ++k) {
            if (Uses(k)) {
                ValueSummands(penalties_[k].terms, x, y, summands_[k]);
            }
        }
        for (const std::uint8_t k : appended_) {
            value = Accumulate(value, summands_[k].value);
            PollWork();
        }
        return value;
    }

    void FastGradientAndStep(WorkingTask& task) {
        const float x = task.CurX;
        const float y = task.CurY;
        DerivativeSummands(objective_, x, y, base_);
        for (std::size_t k = 0; k < 4; ++k) {
            if (Uses(k)) {
                DerivativeSummands(penalties_[k].terms, x, y, summands_[k]);
            }
        }
        float gradX = Accumulate(0.0f, base_.dx);
        float gradY = Accumulate(0.0f, base_.dy);
        for (const std::uint8_t k : appended_) {
            gradX = Accumulate(gradX, summands_[k].dx);
            gradY = Accumulate(gradY, summands_[k].dy);
            PollWork();
        }

        // The line polynomial's sums: A of the h terms, B of the h^2 terms doubled.
        LineFactors factors(x, y, gradX, gradY);
        StepSummands(objective_, factors, base_, scratch_);
        for (std::size_t k = 0; k < 4; ++k) {
            if (Uses(k)) {
                StepSummands(penalties_[k].terms, factors, summands_[k], scratch_);
            }
        }
        float a = Accumulate(0.0f, base_.a);
        float b = Accumulate(0.0f, base_.b);
        for (const std::uint8_t k : appended_) {
            a = Accumulate(a, summands_[k].a);
            b = Accumulate(b, summands_[k].b);
            PollWork();
        }
        task.GradX = gradX;
        task.GradY = gradY;
        task.Step = StoreSingle(DivideExt(-static_cast<Extended>(a), b));
    }

    bool literal_ = false;
    std::vector<ParsedTerm> objective_; // the objective as read, without penalties
    std::array<bool, 4> constraintParsed_{};
    std::array<std::vector<ParsedTerm>, 4> constraints_;
    std::array<Penalty, 4> penalties_;
    std::vector<std::uint8_t> appended_; // the constraint of every penalty appended, in order
    long terms_ = 0;
    Summands base_;
    std::array<Summands, 4> summands_;
    std::vector<float> scratch_;
};

} // namespace

std::unique_ptr<SolveEngine> MakeFastEngine() {
    return std::make_unique<FastEngine>();
}

} // namespace gradijent
