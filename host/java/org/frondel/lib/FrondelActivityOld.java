package org.frondel.lib;

import brimwell.testhost.TestHost;

/** Stands in for the host's advertising activity. */
public class FrondelActivityOld {
    public static void showInterstitialAd() {
        TestHost.record("showInterstitialAd");
    }
}
