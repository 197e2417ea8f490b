// conform-bn: runs its corpus through the encoder on the simulated PC.
#include "conformance/runner.h"
#include "pc/host.h"
#include "programs/usage.h"
#include "programs/variants.h"

int main(int argc, char** argv) {
    VariantInstall(&conformBnVariant);
    return pc::hostMain(ConfMain, argc, argv, programUsage);
}
