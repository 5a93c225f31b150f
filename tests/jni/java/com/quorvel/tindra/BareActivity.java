package com.quorvel.tindra;

// An activity that has none of the methods the library calls.
public class BareActivity {
    public static void somethingElse() {}
}
