#include "tests/products/Product.h"

#include <gmock/gmock.h>

namespace {

void AddConfiguration(Product& product)
{
    product.Layer("DynConditionalConfig")
        .Module("DynamicFeatureConfig", R"(class DynamicFeatureConfig { public:
    enum Id { /* <ADD_FEATURES /> and
                 no others */ kCount };
    DynamicFeatureConfig() { // <ADD_FEATURE_MAPPING />
    }
    const char* m_FeatureNames[kCount];
};)")
        .Module("Config", R"(class Config : public DynamicFeatureConfig { public:
    static Config& GetInstance() { static Config config; return config; }
    bool IsFeatureActive(Id id) const { return on[id]; }
    bool on[kCount] = {};
};)");
}

} // namespace

TEST(FeatureGuards, FeatureIsSwitchedAtRunTime)
{
    Product product;
    AddConfiguration(product);
    product.Layer("Base").Module("Job", R"(class Job { public:
    Job(int n) { printf("job%d ", n); }
    ~Job() { printf("end\n"); }
    int Cost(int a, int b) { return a + b; }
};)");
    product.Layer("Log", "log-all").Module("Job", R"(refines class Job { public:
    Job(int) { printf("log "); }
    ~Job() { printf("unlog "); }
    int Cost(int a, int);
    void Extra() {}
};
int Job::Cost(int a, int) { return super::Cost(a, 100); })");
    product.Layer("Note", "log-all").Module("Note", R"(class Note { public: ~Note() { printf("note "); } };)");

    EXPECT_EQ(product.Run(R"(
        Config& config = Config::GetInstance();
        printf("%d %s\n", Config::kCount, config.m_FeatureNames[Config::feature_log_all]);
        for (bool on : {false, true}) {
            config.on[0] = on;
            Job job(1); Note note;
            printf("%d ", job.Cost(1, 2));
            try { job.Extra(); } catch (const char* text) { printf("%s ", text); }
        })",
                          "", "-include initializer_list"),
              "1 log-all\njob1 3 missing method implementation: Extra end\njob1 log 101 note unlog end\n");
}

TEST(FeatureGuards, DerivativeNeedsAllItsFeaturesAndRolesFallBackToo)
{
    for (const std::string binding : {"", " dynamicload"}) {
        Product product;
        product.AddEquationLine("veskit.runtime");
        AddConfiguration(product);
        product.Layer("Base").Module("Job", "class Job { public: int Cost() const { return 1; } };");
        product.Layer("Red", "A" + binding)
            .Module("Job", "refines class Job { public: int Cost() const { return super::Cost() + 10; } };");
        product.Layer("Big", "B").File("Red.link", "../RedBig");
        product.Write("RedBig/Job.h",
                      "refines class Job { public: int Cost() const { return super::Cost() + 100; } };");

        const std::string make =
            binding.empty()
                ? "Job job;"
                : "Shop shop; shop.Add(new base); shop.Add(new Red); shop.Add(new Red_base); Job job(shop);";
        EXPECT_EQ(product.Run(make + R"(
            for (int i = 0; i < 4; ++i) {
                Config::GetInstance().on[Config::feature_A] = i & 1;
                Config::GetInstance().on[Config::feature_B] = i & 2;
                printf("%d ", job.Cost());
            })"),
                  "1 11 1 111 ");
    }
}
